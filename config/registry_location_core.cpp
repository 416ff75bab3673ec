#include "config/registry_location_core.h"

#include <string.h>

#include "config/cp932_core.h"

void ParseRegistryLocation(char separator, const char *location, ParsedLocation &parsed)
{
    memset(parsed.subkey, 0, sizeof parsed.subkey);
    memset(parsed.valueName, 0, sizeof parsed.valueName);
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
    memcpy(parsed.subkey, rest, subkeyLength);
    memcpy(parsed.valueName, value, valueLength);
}

bool IsKnownRootIndex(int32_t rootIndex)
{
    return rootIndex >= 0 && rootIndex <= 6;
}
