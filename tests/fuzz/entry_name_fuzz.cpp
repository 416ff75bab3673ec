// The name of the game's entry in the system's list of programs over arbitrary texts (up to
// the input's first zero): made from a location, it is a key name (no backslash of its own,
// at most 255 bytes, every "%" the start of "%25" or "%5C") that reads back into that
// location; read back from a name, it gives a location that makes that name again.
#include <stdint.h>
#include <string.h>

#include <string>

#include "common/places_core.h"
#include "config/cp932_core.h"
#include "common/recorded_removals_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// True when a backslash stands in the text as a character of its own (not as the second byte
// of a lead byte's pair, as in ソ).
static bool HasBackslashCharacter(const std::string &text)
{
    for (size_t i = 0; i < text.size(); i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1) {
        if (text[i] == '\\')
            return true;
    }
    return false;
}

// True when every "%" of its own begins "%25" or "%5C".
static bool EscapesAreWhole(const std::string &text)
{
    for (size_t i = 0; i < text.size(); i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1) {
        if (text[i] == '%' && text.compare(i, 3, "%25") != 0 && text.compare(i, 3, "%5C") != 0)
            return false;
    }
    return true;
}

// A location of 511 bytes is the longest the configuration holds; longer ones add nothing.
enum { maxInputSize = 600 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    std::string text(reinterpret_cast<const char *>(data), size);
    text = text.c_str();

    char name[256];
    if (FormatUninstallEntryName(name, sizeof name, text.c_str())) {
        const std::string made = name;
        Check(!made.empty() && made.size() <= 255);
        Check(!HasBackslashCharacter(made) && EscapesAreWhole(made));
        char location[512];
        Check(DecodeUninstallEntryName(name, location, sizeof location));
        Check(text == location);
        char key[512];
        Check(FormatUninstallEntryKey(key, sizeof key, text.c_str()));
        Check(std::string(key) == "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + made);
    } else {
        Check(name[0] == '\0');
    }

    // A key name holds no backslash: read back into a location, it makes the same name again.
    char location[512];
    if (DecodeUninstallEntryName(text.c_str(), location, sizeof location)) {
        Check(strlen(location) > 0 && strlen(location) <= text.size());
        if (!HasBackslashCharacter(text) && text.size() <= 255) {
            char again[256];
            Check(FormatUninstallEntryName(again, sizeof again, location));
            Check(text == again);
        }
    } else {
        Check(location[0] == '\0');
    }
    return 0;
}
