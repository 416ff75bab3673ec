// The script-path rule where the program uses a path: a refused path is said to the player
// and not used.
#pragma once
#include <windows.h>

#include "config/script_paths_core.h"

// Shows why the path is refused and what is not done (caption "エラー", OK), owned by `owner`.
void ShowScriptPathFault(HWND owner, const char *path, ScriptPathFault fault, const char *consequence);

// True when the rule lets every path be used; otherwise shows the refusal of the first it
// refuses and gives false.
bool ScriptPathsUsable(HWND owner, std::initializer_list<const char *> paths, const char *consequence);
