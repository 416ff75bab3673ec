// The table behind the OS probe: the version class, and where that class keeps its
// Start-menu programs.
#pragma once
#include <stdint.h>

// Class 0 to 7 from the version record's platform, major and minor version.
uint8_t ClassifyOsVersion(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion);

// True for the NT family (classes 4 to 7), whose shortcuts go to the common Programs folder.
bool UsesCommonProgramsFolder(uint8_t osClass);
