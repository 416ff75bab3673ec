// The text side of the registry entries: splitting a registry line and expanding the
// folder tokens of its value.
#pragma once
#include <stddef.h>
#include <stdint.h>

// A registry line: root digit, key up to the first "-", value name up to the first "=",
// and the value, which may itself hold "-" and "=".
struct RegistryLine {
    int32_t rootIndex;   // the first character's code minus that of "0"
    char key[512];
    char valueName[512];
    char value[512];
};

// Splits a line from the script (its line end already removed). False, with every field
// empty and rootIndex -1, for a line that is to be skipped: a root digit outside 0 to 6,
// no "-" after the key or no "=" after the value name, or a field that does not fit.
bool SplitRegistryLine(const char *line, RegistryLine &parsed);

// Copies `value` into `expanded` with every "%Dir" replaced by `installFolder` and every
// "%CD" by `sourceDir` (case-sensitive, at any position). False, with `expanded` empty,
// when the result does not fit (such a value is not written), or when the value holds
// "%Dir" and `installFolder` is null (the install folder did not fit its buffer).
bool ExpandValueTokens(const char *value, const char *installFolder, const char *sourceDir,
                       char *expanded, size_t size);
