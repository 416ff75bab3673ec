// The copy engine: the copy worker thread, its walk, and the bitmap copy round.
#pragma once

unsigned __stdcall CopyWorker(void *ticket);
void CopyTree(const char *source, const char *target, const char *itemPath);

// The player cancelled the last run's copy after a fault (or its list could not be made):
// the walk stopped, the list has no end line, and the run is to be taken back.
bool CopyWasStopped();
void BitmapCopyRound();
