// Loading a .suk file from disk.
#pragma once
#include "config/suk_core.h"

// Loads and decodes a whole file (a ".txt" name is taken as plain text). False, with the
// SukFile unchanged and nothing allocated, when the file cannot be opened or cannot be read
// to its end. On success a block that the SukFile held before is freed. Shows no message.
bool ReadSukFile(const char *path, SukFile *file);
