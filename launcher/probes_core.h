// The tables behind the system probes: the OS version class, the rank of a DirectX
// version word, the rank that a script's "DIRECTX_Ver=" value asks for, and the names of
// the ranks in messages.
#pragma once
#include <stdint.h>

// Class 0 to 7 from the version record's platform, major and minor version.
uint8_t ClassifyOsVersion(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion);

// True for the NT family (classes 4 to 7), whose shortcuts go to the common Programs folder.
bool UsesCommonProgramsFolder(uint8_t osClass);

// Rank of the version word that the DirectX setup library reports (0 when unknown).
uint8_t RankFromDirectXVersion(uint32_t versionWord);

// Rank that the game needs for the low byte of "DIRECTX_Ver=".
uint8_t MapRequiredDirectX(uint8_t value);

// The game's DirectX is missing when the required rank is above the installed one.
bool DirectXMissing(uint8_t requiredRank, uint8_t installedRank);

enum { directXNameCount = 23 };
extern const char DirectXNames[directXNameCount][128];
