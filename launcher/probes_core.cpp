#include "launcher/probes_core.h"

uint8_t ClassifyOsVersion(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion)
{
    switch (platformId) {
    case 1:  // VER_PLATFORM_WIN32_WINDOWS
        if (minorVersion == 0)
            return 1;  // Windows 95
        if (minorVersion == 10)
            return 2;  // Windows 98
        return 3;      // Windows Me
    case 2:            // VER_PLATFORM_WIN32_NT
        if (minorVersion == 0)
            return majorVersion == 4 ? 4 : 6;  // NT 4.0; 2000 and every other x.0
        if (minorVersion == 1)
            return 7;  // XP, and every other x.1
        return 5;      // Server 2003 and the rest
    default:           // Win32s and unknown platforms
        return 0;
    }
}

bool UsesCommonProgramsFolder(uint8_t osClass)
{
    return osClass >= 4 && osClass <= 7;
}
