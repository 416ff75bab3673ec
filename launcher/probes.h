// The machine probes that start-up runs before the disc prompt.
#pragma once
#include <stdint.h>

uint8_t QueryOsClass();      // 0 to 7, from GetVersionExA
uint8_t QueryDirectXRank();  // the installed DirectX's rank, from dsetup.dll's ordinal 11
