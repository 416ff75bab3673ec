/*
 * Takes registry locations and script lines apart into a root index and fixed-size text fields.
 * Both parsers clear their result first and walk the text by CP932 characters, and a text that
 * does not fit yields index -1 with empty fields, not a shortened key name.
 */
#include "config/registry_location_core.h"

#include <string.h>

#include "config/cp932_core.h"

void ParseRegistryLocation(char separator, const char *location, ParsedLocation &parsed)
{
    memset(parsed.subkey, 0, sizeof parsed.subkey);
    memset(parsed.valueName, 0, sizeof parsed.valueName);
    // The digit is not checked here: "2" gives 2 but "A" gives 17, so the index must pass
    // IsKnownRootIndex before it selects a root.
    parsed.rootIndex = static_cast<unsigned char>(location[0]) - '0';
    if (location[0] == '\0')
        return;
    // Only the first separator separates: the value name keeps the others.
    const char *rest = location + 1;
    const char *cut = nullptr;
    for (const char *p = rest; *p != '\0'; ++p) {
        if (*p == separator) {
            cut = p;
            break;
        }
        // Steps onto the trail byte, and the loop's own step then passes it; a lead byte right
        // before the terminating zero is not allowed to skip that zero.
        if (IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0')
            ++p;
    }
    size_t subkeyLength = cut ? static_cast<size_t>(cut - rest) : strlen(rest);
    const char *value = cut ? cut + 1 : "";
    size_t valueLength = strlen(value);
    if (subkeyLength >= sizeof parsed.subkey || valueLength >= sizeof parsed.valueName) {
        parsed.rootIndex = -1;
        return;
    }
    // No terminator is copied: the fields were zeroed and the size check leaves at least one zero
    // byte.
    memcpy(parsed.subkey, rest, subkeyLength);
    memcpy(parsed.valueName, value, valueLength);
}

bool IsKnownRootIndex(int32_t rootIndex)
{
    return rootIndex >= 0 && rootIndex <= 6;
}

static void ClearLine(RegistryLine &parsed)
{
    parsed.rootIndex = -1;
    memset(parsed.key, 0, sizeof parsed.key);
    memset(parsed.valueName, 0, sizeof parsed.valueName);
    memset(parsed.value, 0, sizeof parsed.value);
}

// "2SOFTWARE\Maker-Dir=a-b=c" gives root 2, key "SOFTWARE\Maker", value name "Dir" and value
// "a-b=c".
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
        // Once both separators are used up, the test on `phase` comes first and keeps `separators`
        // from being read past its end.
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
    // The line ended before both separators came, so the fields filled so far are cleared again.
    if (phase < 2) {
        ClearLine(parsed);
        return false;
    }
    // Set last, so that a refused line keeps the -1 from ClearLine.
    parsed.rootIndex = rootIndex;
    return true;
}
