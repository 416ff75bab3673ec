#include "menu/launch_paths_core.h"

#include <stdio.h>
#include <string.h>

#include "config/script_core.h"

// Formats into out; false and an empty out when the result does not fit.
static bool Fits(char *out, size_t size, int written)
{
    if (written >= 0 && static_cast<size_t>(written) < size)
        return true;
    if (size > 0)
        out[0] = '\0';
    return false;
}

bool FormatInstalledExecutable(char *out, size_t size, const char *installPath, const char *gameExe)
{
    if (NeedsSeparator(installPath))
        return Fits(out, size, snprintf(out, size, "%s\\%s.exe", installPath, gameExe));
    return Fits(out, size, snprintf(out, size, "%s%s.exe", installPath, gameExe));
}

bool FormatGameWorkingFolder(char *out, size_t size, const char *installPath)
{
    return Fits(out, size, snprintf(out, size, "%s\\prg", installPath));
}

bool FormatUninstallerFolder(char *out, size_t size, const char *installPath)
{
    return Fits(out, size, snprintf(out, size, "%s\\AN", installPath));
}

bool FormatUninstallerPath(char *out, size_t size, const char *installPath)
{
    if (NeedsSeparator(installPath))
        return Fits(out, size, snprintf(out, size, "%s\\AN\\uninstall1.exe", installPath));
    return Fits(out, size, snprintf(out, size, "%sAN\\uninstall1.exe", installPath));
}

bool NamesExecutable(const char *file)
{
    const size_t length = strlen(file);
    return length >= 4 && memcmp(file + length - 4, ".exe", 4) == 0;
}
