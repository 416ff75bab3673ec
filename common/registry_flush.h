// Registry writes that must outlive a power cut: the platform keeps a change in memory until
// it writes the hive out at a time of its own; RegFlushKey writes it out now.
#pragma once
#include <windows.h>

// Writes out the hive of the open key; a failure is logged with `path`, the key's name.
void FlushOpenKey(HKEY key, const char *path);

// The same for the key at `path` below `root`, or, where that key is gone (a deletion that
// took an emptied key along), the nearest key above it that is there: the same hive.
void FlushKeyAt(HKEY root, const char *path);
