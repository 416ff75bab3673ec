// The platform's own loops over a tree, the yardsticks of the bench: each call walks the
// tree once and gives its wall time in seconds.
#pragma once
#include <string>

// Copies every file of `from` into `to` (made first) with one SHFileOperationA per file,
// flags FOF_SILENT, then clears its attributes, as the program's copy does.
double ShellCopyLoop(const std::string &from, const std::string &to);

// The same walk with CopyFileA per file.
double CopyFileLoop(const std::string &from, const std::string &to);

// Deletes the tree: DeleteFileA per file, RemoveDirectoryA per folder (and the top).
double DeleteLoop(const std::string &folder);

// The number of files below `folder`.
size_t CountFiles(const std::string &folder);

// Has the host write out what it holds in its cache (Linux's sync), so that a copy of
// gigabytes does not pay for the writes of the one before: makes the file `request` and
// waits, at most `limitSeconds`, until scripts/bench, which watches for it, has synced and
// removed it. False when the file cannot be made or stays.
bool FlushHostWrites(const std::string &request, double limitSeconds);

// Wall time in seconds since an arbitrary start.
double Seconds();
