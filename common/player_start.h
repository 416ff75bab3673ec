// Starting what the player runs from the launch menu (the game, the opening movie, the
// DirectX setup) as the desktop's user: an elevated launcher hands the start to the desktop
// shell, so the program runs with the shell's token, not the administrator's.
#pragma once

// True when this process runs on an elevated token.
bool ProcessIsElevated();

// Asks the desktop shell to open `file` in `directory` without arguments. False when the
// platform offers no desktop shell to ask (no shell window, a step it does not implement);
// true once the shell took the request, whatever it then made of it.
bool OpenThroughDesktopShell(const char *file, const char *directory);

// StartProcess as the desktop's user: through the desktop shell when this process is
// elevated and the shell is there, else StartProcess itself. `directory` null: the
// launcher's current folder.
void StartProcessAsPlayer(const char *program, const char *directory);

// RunProgram as the desktop's user, by the same rule.
void RunProgramAsPlayer(const char *file, const char *directory);
