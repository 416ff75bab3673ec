// The two tests by which start-up recognises the game's disc among the drives.
#pragma once
#include <stdint.h>

// The shell's display name of a drive root begins with the disc's label: its first eight
// characters must be "BRIMVALE", "Brimvale" or "brimvale" (case-sensitive).
bool DisplayNameMatchesDisc(const char *displayName);

// The marker file's size, written as a signed decimal, must begin with the digits 2 and 0
// (20 bytes, 200 to 209, 2000 to 2099 ...). A file that cannot be opened reports all ones.
bool MarkerSizeAccepted(uint32_t lowSize);
