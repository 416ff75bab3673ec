// Running the uninstall from a copy of the program: a running program's file cannot be
// deleted, so the program started from the record folder copies itself into a hand-over
// folder of its own (uninstaller/hand_over.h), starts the copy and ends; the copy waits for
// it to end, uninstalls, and goes with its folder when it ends (it holds its own file open
// for deletion on close).
#pragma once

#include "uninstaller/phase_arguments_core.h"

// The installed program this run works for: this program itself, or, for the second
// phase's command line, the one it names, once the first process that it names has ended.
// A second phase is taken only from a copy in a hand-over folder whose handles are a
// process other than this one and this very program's file. False when the command line is
// malformed, a path does not fit, or the second phase is not taken: the run then does
// nothing.
bool ReadPhaseArguments(PhaseArguments &arguments);

// Starts the copy for the installed program at `programPath` (this program's own file);
// true when it runs and this process is to end at once, and true too, after the message,
// when another install or uninstall of the game runs (no copy is started then). False,
// nothing left behind, when it could not be made, did not match this program byte for
// byte, or could not be started: the uninstall then runs here.
bool StartSecondPhase(const char *programPath);

// The copy's end: its folder goes (its file goes when the copy ends).
void LeaveSecondPhase(const PhaseArguments &arguments);
