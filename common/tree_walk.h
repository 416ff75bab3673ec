// Opening the search of a folder for a walk over its tree.
#pragma once
#include <windows.h>
#include <stddef.h>

// Starts the search of every entry of the folder ("*.*" in it) with a pattern of at most
// `patternSize` bytes. INVALID_HANDLE_VALUE when the pattern does not fit or nothing is
// found; otherwise the search (the caller closes it) with its first entry.
HANDLE FindFirstInFolder(const char *folder, size_t patternSize, WIN32_FIND_DATAA &entry);
