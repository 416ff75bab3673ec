// The paths that the launch menu and its actions build from the install path. Each writes
// into `out` (of `size` bytes) and gives false, with `out` empty, when the path does not
// fit: a cut path names another file, so the caller skips what it would have done with it.
#pragma once
#include <stddef.h>

// The installed game: "%s\\%s.exe" of the install path and gameExe, or "%s%s.exe" when the
// install path already ends in a backslash.
bool FormatInstalledExecutable(char *out, size_t size, const char *installPath, const char *gameExe);

// The game's working folder "%s\\prg": always with a backslash, also after an install path
// that ends in one. (The uninstaller's folder is the record folder.)
bool FormatGameWorkingFolder(char *out, size_t size, const char *installPath);

// (The uninstaller's path is FormatUninstallerPath of the places of an installation.)
