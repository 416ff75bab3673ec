// Running the uninstall from a copy of the program: a running program's file cannot be
// deleted, so the program started from the record folder copies itself into the temp
// folder, starts the copy and ends; the copy waits for it to end, uninstalls, and goes
// itself when it ends (it holds its own file open for deletion on close).
#pragma once

#include "uninstaller/phase_arguments_core.h"

// The installed program this run works for: the one named by the second phase's command line
// (whose first process it then waits for), else this program itself. `holdsOwnFile` tells
// whether the handle that deletes this copy's file on close is valid here. False when the
// command line is malformed or a path does not fit.
bool ReadPhaseArguments(PhaseArguments &arguments, bool &holdsOwnFile);

// Starts the temp copy for the installed program at `programPath`; true when it runs and
// this process is to end at once. False, nothing left behind, when it could not be made or
// started: the uninstall then runs here.
bool StartSecondPhase(const char *programPath);

// The temp copy's own file, when no handle deletes it on close: it goes at the next start of
// the system.
void RemoveOwnFileAtRestart();
