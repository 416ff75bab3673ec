// Running the uninstall from a copy of the program: a running program's file cannot be
// deleted, so the program started from the record folder copies itself into the temp
// folder, starts the copy and ends; the copy waits for it to end, uninstalls, and goes
// itself when it ends (it holds its own file open for deletion on close).
#pragma once

// What the command line says: the path of the installed program that this run works for,
// and whether this is the temp copy holding its own file for deletion.
struct PhaseArguments {
    bool secondPhase;       // started by the installed program as its temp copy
    bool holdsOwnFile;      // the handle that deletes this copy's file on close is valid
    char programPath[512];  // the installed program (the record folder's uninstall1.exe)
};

// Reads the command line. Without the second phase's arguments, the program's own path.
// False when a path does not fit.
bool ReadPhaseArguments(PhaseArguments &arguments);

// Starts the temp copy for the installed program at `programPath`; true when it runs and
// this process is to end at once. False, nothing left behind, when it could not be made or
// started: the uninstall then runs here.
bool StartSecondPhase(const char *programPath);

// The temp copy's own file, when no handle deletes it on close: it goes at the next start of
// the system.
void RemoveOwnFileAtRestart();
