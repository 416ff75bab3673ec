#include "config/directx_core.h"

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
    "DirectX1",  "DirectX1",  "DirectX5",  "DirectX6",  "DirectX7",  "DirectX8",  "DirectX9",  "DirectX10",
    "DirectX11", "DirectX12", "DirectX13", "DirectX14", "DirectX15", "DirectX16", "DirectX17", "DirectX18",
    "DirectX19", "DirectX20", "DirectX21", "DirectX22", "DirectX23", "DirectX24", "DirectX25",
};

const char *DirectXName(uint8_t rank)
{
    return DirectXNames[rank < directXNameCount ? rank : 0];
}
