// The failed calls of the hand-over to the copy, which come before the run's log starts
// (the log's place, the game's state folder, is known only once the installation is found):
// each is noted as it fails and written at the log's start, so that the log of a run that
// uninstalls in place says why no copy took it over.
#pragma once
#include <windows.h>

// A failed platform call, as LogFailedCall takes it.
void NoteHandOverFailedCall(const char *operation, const char *path, DWORD error, const char *to = nullptr);

// A failure whose cause is no platform error code, as LogFailure takes it.
void NoteHandOverFailure(const char *operation, const char *path, const char *detail);

// Writes the noted failures into the run's log, once it has started, and forgets them.
void LogNotedHandOverFailures();
