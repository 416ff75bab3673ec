// The DirectX ranks: the rank of a version word that the setup library reports, the rank
// that a script's "DIRECTX_Ver=" value asks for, and the names of the ranks in messages.
#pragma once
#include <stdint.h>

// Rank of the version word that the DirectX setup library reports (0 when unknown).
uint8_t RankFromDirectXVersion(uint32_t versionWord);

// Rank that the game needs for the low byte of "DIRECTX_Ver=".
uint8_t MapRequiredDirectX(uint8_t value);

// The game's DirectX is missing when the required rank is above the installed one.
bool DirectXMissing(uint8_t requiredRank, uint8_t installedRank);

enum { directXNameCount = 23 };
extern const char DirectXNames[directXNameCount][128];

// The name of a rank for a message; a rank past the table reads as the first name.
const char *DirectXName(uint8_t rank);
