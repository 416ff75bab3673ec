// The copy engine: the copy worker thread, its walk, and the bitmap copy round.
#pragma once

unsigned __stdcall CopyWorker(void *ticket);
// `targetIsNew`: this run made the target folder, so no file in it was there before.
void CopyTree(const char *source, const char *target, const char *itemPath, bool targetIsNew = false);
void BitmapCopyRound();

