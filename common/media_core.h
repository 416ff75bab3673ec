// The two tests by which start-up recognises the game's disc among the drives, and the
// paths they look at: the drive list's roots and the root's marker file.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The shell's display name of a drive root begins with the disc's label: its first eight
// characters must be "BRIMVALE", "Brimvale" or "brimvale" (case-sensitive).
bool DisplayNameMatchesDisc(const char *displayName);

// The marker file's size, written as a signed decimal, must begin with the digits 2 and 0
// (20 bytes, 200 to 209, 2000 to 2099 ...). A file that cannot be opened reports all ones.
bool MarkerSizeAccepted(uint32_t lowSize);

// The marker file of a drive root (which ends in a backslash): "%sVERSION.TXT". Writes into
// `out` (of `size` bytes) and gives false, with `out` empty, when the path does not fit.
bool FormatMarkerPath(char *out, size_t size, const char *root);

// The drive list as the system writes it into a buffer of `length` bytes: roots, each ended
// by a zero, the list ended by an empty one. Gives the root that starts at *at and moves *at
// past it; null at the list's end, and for a root without its zero inside the buffer.
const char *NextDriveRoot(const char *list, size_t length, size_t *at);
