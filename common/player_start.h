// Starting what the player runs (the game, the opening movie, the DirectX setup, the
// programs and documents of <RUN>) as the desktop's user. An elevated launcher hands every
// such start to the desktop shell, so that it runs with the shell's token, not the
// administrator's, and never starts one itself: what it would start lies where a user may
// have changed it (a program replaced, a handler registered for a document's type), and an
// elevated start would give that change administrator rights.
#pragma once
#include <windows.h>

// True when this process runs on an elevated token.
bool ProcessIsElevated();

// What became of a request to the desktop shell.
enum ShellOpening {
    shellTookIt,     // the shell had the request, whatever it then made of it (a failure is logged)
    shellMissing,    // no desktop shell to ask: no shell window (its process ended, say)
    shellLacksStep,  // the shell is there, but the platform does not implement a step
};

// Asks the desktop shell to open `file` in `directory` (null: no folder of its own) without
// arguments. Each step that fails is logged with the platform's result.
ShellOpening OpenThroughDesktopShell(const char *file, const char *directory);

// StartProcess as the desktop's user. Elevated: through the desktop shell, and only so;
// when the shell cannot take it, the player is told why in a box owned by `owner` and
// nothing starts. Unelevated: StartProcess itself. `directory` null: the launcher's current
// folder.
void StartProcessAsPlayer(const char *program, const char *directory, HWND owner);

// RunProgram as the desktop's user, by the same rule: an elevated launcher hands a document
// to the shell too, never opening it itself.
void RunProgramAsPlayer(const char *file, const char *directory, HWND owner);
