// The copy engine: the copy worker thread, its walk, and the bitmap copy round.
#pragma once

unsigned __stdcall CopyWorker(void *ticket);
void CopyTree(const char *source, const char *target, const char *itemPath);
void BitmapCopyRound();

