// One run at a time of a game's install and uninstall, across both programs: Install.exe's
// install and uninstall runs and both processes of the installed uninstaller take the game's
// run hold, a named mutex in the machine's global namespace named after the game's entry in
// the system's list of programs. A run that finds it held by another process is refused
// with a message, before it changes anything. The hold is kept until the process ends.
#pragma once
#include <windows.h>

enum GameRunKind {
    gameRunInstall,
    gameRunUninstall,
};

// Takes the hold of the game whose install-path value lies at `location`, for a run of
// `kind`; a hold this process has already taken counts as taken. True, after the message
// "<title> のインストールが起動しています！" (or アンインストール, as the holder's own kind says;
// caption "お願い", owner `owner`), when another process holds it. A hold that cannot be
// named or made refuses nothing: the failure is logged and the run goes on.
bool RefusedByAnotherGameRun(HWND owner, const char *location, const char *gameTitle, GameRunKind kind);
