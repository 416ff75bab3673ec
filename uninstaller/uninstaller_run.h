// The installed uninstaller's run: its window, the questions before the uninstall, and the
// loop that steps the uninstall machine.
#pragma once
#include <windows.h>

// Uninstalls the installation whose record folder holds `programPath` (the installed
// uninstall1.exe). The process's exit code.
int RunInstalledUninstaller(HINSTANCE instance, const char *programPath, int showCommand);
