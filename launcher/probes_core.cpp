#include "launcher/probes_core.h"

uint8_t ClassifyOsVersion(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion)
{
    switch (platformId) {
    case 1: // VER_PLATFORM_WIN32_WINDOWS
        if (minorVersion == 0)
            return 1;  // Windows 95
        if (minorVersion == 10)
            return 2;  // Windows 98
        return 3;      // Windows Me
    case 2: // VER_PLATFORM_WIN32_NT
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

uint8_t RankFromDirectXVersion(uint32_t versionWord)
{
    if (versionWord == 0)
        return 1;
    if (versionWord >= 0x40005 && versionWord <= 0x4000F)
        return static_cast<uint8_t>(versionWord - 0x40005 + 2);
    return 0;
}

uint8_t MapRequiredDirectX(uint8_t value)
{
    static const uint8_t table[16] = {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    if (value < 16)
        return table[value];
    // Past the table the rule of the names holds (rank = version - 3) up to DirectX25,
    // the last name there is; anything larger asks for that last rank.
    if (value <= 25)
        return static_cast<uint8_t>(value - 3);
    return directXNameCount - 1;
}

bool DirectXMissing(uint8_t requiredRank, uint8_t installedRank)
{
    return requiredRank > installedRank;
}

const char DirectXNames[directXNameCount][128] = {
    "DirectX1",  "DirectX1",  "DirectX5",  "DirectX6",  "DirectX7",  "DirectX8",
    "DirectX9",  "DirectX10", "DirectX11", "DirectX12", "DirectX13", "DirectX14",
    "DirectX15", "DirectX16", "DirectX17", "DirectX18", "DirectX19", "DirectX20",
    "DirectX21", "DirectX22", "DirectX23", "DirectX24", "DirectX25",
};
