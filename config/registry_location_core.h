// The registry location of the install-path value: a root digit 0 to 6 directly followed
// by a key path, a separator and a value name (2SOFTWARE\Maker\Game-InstallDir).
#pragma once
#include <stdint.h>

#include "config/buffer_sizes_core.h"

struct ParsedLocation {
    int32_t rootIndex;  // the digit's code minus that of "0"; -1 when the text did not fit
    char subkey[textFieldSize];
    char valueName[textFieldSize];  // empty: the key's default value
};

// Splits a location at its first `separator` character (walking CP932 characters): the
// first character is the root digit, then the subkey up to the separator, then the value
// name with any further separators. Without a separator everything after the digit is the
// subkey. A text whose parts do not fit gives rootIndex -1 and empty parts.
void ParseRegistryLocation(char separator, const char *location, ParsedLocation &parsed);

// True for a root digit of the table (0 to 6).
bool IsKnownRootIndex(int32_t rootIndex);

// A registry line: root digit, key up to the first "-", value name up to the first "=",
// and the value, which may itself hold "-" and "=".
struct RegistryLine {
    int32_t rootIndex;  // the first character's code minus that of "0"
    char key[textFieldSize];
    char valueName[textFieldSize];
    char value[textFieldSize];
};

// Splits a line from the script (its line end already removed). False, with every field
// empty and rootIndex -1, for a line that is to be skipped: a root digit outside 0 to 6,
// no "-" after the key or no "=" after the value name, or a field that does not fit.
bool SplitRegistryLine(const char *line, RegistryLine &parsed);
