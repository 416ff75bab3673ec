/*
 * Builds paths under the install folder through FormatFitting, whose result tells the caller
 * whether the path fitted.
 */
#include "menu/launch_paths_core.h"

#include "config/format_core.h"
#include "config/path_core.h"

bool FormatInstalledExecutable(char *out, size_t size, const char *installPath, const char *gameExe)
{
    // With gameExe "game", "C:\G" gives "C:\G\game.exe" and "D:\" gives "D:\game.exe".
    const char *format = NeedsSeparator(installPath) ? "%s\\%s.exe" : "%s%s.exe";
    return FormatFitting(out, size, format, installPath, gameExe);
}

bool FormatGameWorkingFolder(char *out, size_t size, const char *installPath)
{
    return FormatFitting(out, size, "%s\\prg", installPath);
}
