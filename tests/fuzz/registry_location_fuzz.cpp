// The registry location parser over arbitrary texts: the first input byte is the separator,
// the rest (up to its first zero) the location.
#include <stdint.h>
#include <string.h>

#include <string>

#include "config/registry_location_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    char separator = static_cast<char>(data[0]);
    std::string location(reinterpret_cast<const char *>(data + 1), size - 1);
    location = location.c_str();
    ParsedLocation parsed;
    ParseRegistryLocation(separator, location.c_str(), parsed);
    Check(memchr(parsed.subkey, '\0', sizeof parsed.subkey) != nullptr);
    Check(memchr(parsed.valueName, '\0', sizeof parsed.valueName) != nullptr);
    if (parsed.rootIndex != -1 && !location.empty()) {
        // Nothing is lost but the digit and the one separator.
        size_t parts = strlen(parsed.subkey) + strlen(parsed.valueName);
        Check(parts + 1 == location.size() || parts + 2 == location.size());
        Check(location.compare(1, strlen(parsed.subkey), parsed.subkey) == 0);
    }
    return 0;
}
