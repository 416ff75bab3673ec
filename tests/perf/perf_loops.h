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

// Wall time in seconds since an arbitrary start.
double Seconds();
