#include "install/registry_entries_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/registry_location_core.h"

static void ClearLine(RegistryLine &parsed)
{
    parsed.rootIndex = -1;
    memset(parsed.key, 0, sizeof parsed.key);
    memset(parsed.valueName, 0, sizeof parsed.valueName);
    memset(parsed.value, 0, sizeof parsed.value);
}

bool SplitRegistryLine(const char *line, RegistryLine &parsed)
{
    ClearLine(parsed);
    if (line[0] == '\0')
        return false;
    const int32_t rootIndex = static_cast<unsigned char>(line[0]) - '0';
    if (!IsKnownRootIndex(rootIndex))
        return false;

    // The phases of the walk: key up to "-", value name up to "=", then the value.
    char *fields[3] = {parsed.key, parsed.valueName, parsed.value};
    const char separators[2] = {'-', '='};
    int phase = 0;
    size_t used = 0;
    for (const char *p = line + 1; *p != '\0';) {
        size_t length = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
        if (phase < 2 && *p == separators[phase]) {
            ++phase;
            used = 0;
        } else if (used + length < sizeof parsed.key) {
            memcpy(fields[phase] + used, p, length);
            used += length;
        } else {
            ClearLine(parsed);
            return false;
        }
        p += length;
    }
    if (phase < 2) {
        ClearLine(parsed);
        return false;
    }
    parsed.rootIndex = rootIndex;
    return true;
}

bool ExpandValueTokens(const char *value, const char *installFolder, const char *sourceDir,
                       char *expanded, size_t size)
{
    if (size == 0)
        return false;
    memset(expanded, 0, size);
    size_t used = 0;
    const size_t length = strlen(value);
    for (size_t at = 0; at < length;) {
        const char *piece = value + at;
        size_t pieceLength = 1;
        size_t advance = 1;
        if (strncmp(value + at, "%Dir", 4) == 0) {
            if (installFolder == nullptr) {
                expanded[0] = '\0';
                return false;
            }
            piece = installFolder;
            pieceLength = strlen(installFolder);
            advance = 4;
        } else if (strncmp(value + at, "%CD", 3) == 0) {
            piece = sourceDir;
            pieceLength = strlen(sourceDir);
            advance = 3;
        }
        if (used + pieceLength >= size) {
            memset(expanded, 0, size);
            return false;
        }
        memcpy(expanded + used, piece, pieceLength);
        used += pieceLength;
        at += advance;
    }
    return true;
}
