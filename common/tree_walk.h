// Going through the entries of a folder for a walk over its tree.
#pragma once
#include <windows.h>
#include <stddef.h>

#include <functional>
#include <vector>

// Calls `visit` with every entry of the folder ("*.*" in it, "." and ".." among them), in the
// order the platform gives them, until `visit` returns false. Nothing when the search
// pattern does not fit `patternSize` bytes or nothing is found.
void ForEachFolderEntry(const char *folder, size_t patternSize,
                        const std::function<bool(const WIN32_FIND_DATAA &)> &visit);

// Every entry of the folder, as ForEachFolderEntry visits them, into `entries`. False, with
// the platform's error, when the folder cannot be listed to its end (a pattern that does not
// fit gives ERROR_FILENAME_EXCED_RANGE); a folder without any entry lists none and is true.
bool ListFolderEntries(const char *folder, size_t patternSize, std::vector<WIN32_FIND_DATAA> &entries,
                       DWORD &error);
