// Going through the entries of a folder for a walk over its tree.
#pragma once
#include <windows.h>
#include <stddef.h>

#include <functional>

// Calls `visit` with every entry of the folder ("*.*" in it, "." and ".." among them), in the
// order the platform gives them, until `visit` returns false. Nothing when the search
// pattern does not fit `patternSize` bytes or nothing is found.
void ForEachFolderEntry(const char *folder, size_t patternSize,
                        const std::function<bool(const WIN32_FIND_DATAA &)> &visit);
