// The copy engine: the copy worker thread, its walk, and the bitmap copy round.
#pragma once
#include <stddef.h>

unsigned __stdcall CopyWorker(void *ticket);
void CopyTree(const char *source, const char *target, const char *itemPath);
void BitmapCopyRound();

// The target path of the file being copied, exchanged under a lock: empty while a folder
// is being created.
void SetCurrentFile(const char *path);
void GetCurrentFile(char *out, size_t size);
