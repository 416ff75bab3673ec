// The install steps' line parsers over arbitrary lines: registry lines, token expansion,
// shortcut lines and the progress label stay inside their buffers, and what they split
// puts the line back together.
#include <stdint.h>
#include <string.h>

#include <string>

#include "config/cp932_core.h"
#include "common/tree_walk_core.h"
#include "install/copy_core.h"
#include "common/progress_core.h"
#include "install/registry_entries_core.h"
#include "install/shortcuts_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// True when `wanted` stands in the text as a character of its own.
static bool HasCharacter(const char *text, char wanted)
{
    for (const char *p = text; *p != '\0';) {
        if (*p == wanted)
            return true;
        p += IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
    }
    return false;
}

static bool Terminated(const char *field, size_t size)
{
    return memchr(field, '\0', size) != nullptr;
}

// The script's line buffers hold 511 bytes: inputs are cut there (the runners also pass it
// as -max_len, so that libFuzzer makes no longer ones).
enum { maxInputSize = 511 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A line ends at the first zero.
    std::string line(reinterpret_cast<const char *>(data), size < maxInputSize ? size : maxInputSize);
    line = line.c_str();

    RegistryLine parsed;
    if (SplitRegistryLine(line.c_str(), parsed)) {
        Check(parsed.rootIndex >= 0 && parsed.rootIndex <= 6);
        Check(Terminated(parsed.key, 512) && Terminated(parsed.valueName, 512) &&
              Terminated(parsed.value, 512));
        Check(!HasCharacter(parsed.key, '-') && !HasCharacter(parsed.valueName, '='));
        std::string rebuilt = std::string(1, static_cast<char>('0' + parsed.rootIndex)) + parsed.key +
                              "-" + parsed.valueName + "=" + parsed.value;
        Check(rebuilt == line);

        char expanded[512];
        const std::string folder = line.substr(0, line.size() / 2);
        if (ExpandValueTokens(parsed.value, folder.c_str(), "D:\\data", expanded, sizeof expanded)) {
            Check(strlen(expanded) < sizeof expanded);
            if (strstr(parsed.value, "%Dir") == nullptr && strstr(parsed.value, "%CD") == nullptr)
                Check(strcmp(expanded, parsed.value) == 0);
        } else {
            Check(expanded[0] == '\0');
        }
    } else {
        Check(parsed.rootIndex == -1 && parsed.key[0] == '\0' && parsed.value[0] == '\0');
    }

    ShortcutEntry entry;
    if (SplitShortcutEntry(line.c_str(), entry)) {
        Check(HasCharacter(line.c_str(), '='));
        Check(!HasCharacter(entry.firstPart, '=') && !HasCharacter(entry.firstPart, '\\'));
        Check(!HasCharacter(entry.linkName, '-') && !HasCharacter(entry.iconName, '-'));
        Check(entry.inSubfolder || entry.secondPart[0] == '\0');
    } else {
        Check(entry.firstPart[0] == '\0' && entry.linkName[0] == '\0');
        Check(!HasCharacter(line.c_str(), '='));
    }

    char label[600];
    if (FormatCopyLabel(line.c_str(), label, sizeof label))
        Check(strncmp(label, "..", 2) == 0);
    char pattern[searchPatternSize];
    if (FormatSearchPattern(line.c_str(), pattern, sizeof pattern))
        Check(strlen(pattern) < sizeof pattern);
    unsigned char encoded[600];
    size_t count = EncodeCopyListLine(line.c_str(), encoded, sizeof encoded);
    Check(count == line.size() + 2);
    return 0;
}
