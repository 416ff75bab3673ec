// Whether the game's disc is in a drive: the drive's label and its marker file, as the
// start-up recognises the disc among the drives.
#pragma once
#include <stdint.h>

// The low 32 bits of the size of "VERSION.TXT" in the root (the root ends in a backslash),
// opened without asking for read or write access; all ones when it does not open.
uint32_t MarkerFileSize(const char *root);

// True when the shell's display name of the root begins with the disc's label and the
// root's marker file has an accepted size.
bool DiscIsPresent(const char *root);
