// Going through the entries of a folder for a walk over its tree.
#pragma once
#include <windows.h>
#include <stddef.h>

#include <functional>
#include <vector>

#include "platform/wide_files.h"

// Calls `visit` with every entry of the folder ("*.*" in it, "." and ".." among them), in the
// order the platform gives them, until `visit` returns false. An entry whose name CP932
// cannot spell is passed over: no path of the program can name it. Nothing when the search
// pattern does not fit `patternSize` bytes or nothing is found.
void ForEachFolderEntry(const char *folder, size_t patternSize, const std::function<bool(const FoundEntry &)> &visit);

// Every entry of the folder, as ForEachFolderEntry visits them, into `entries`. False, with
// the platform's error, when the folder cannot be listed to its end (a pattern that does not
// fit gives ERROR_FILENAME_EXCED_RANGE); a folder without any entry lists none and is true.
// An entry whose name CP932 cannot spell is left out of `entries`, and the listing is then
// false with ERROR_NO_UNICODE_TRANSLATION, its other entries all listed.
bool ListFolderEntries(const char *folder, size_t patternSize, std::vector<FoundEntry> &entries, DWORD &error);
