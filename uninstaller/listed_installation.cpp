#include "uninstaller/listed_installation.h"

#include <windows.h>

#include "common/places_core.h"
#include "config/cp932_core.h"
#include "uninstall/uninstall_entry.h"

bool ListEntryNamesInstallation(const char *uninstallerPath, const char *installFolder)
{
    char location[512];
    char entry[512];
    if (!FindEntryLocationOf(uninstallerPath, location, sizeof location) ||
        !FormatUninstallEntryKey(entry, sizeof entry, location))
        return false;
    char listed[600] = {};
    DWORD size = sizeof listed - 1;
    return RegGetValueA(HKEY_LOCAL_MACHINE, entry, "InstallLocation", RRF_RT_REG_SZ, nullptr, listed, &size) ==
               ERROR_SUCCESS &&
           Cp932EqualsIgnoreCase(listed, installFolder);
}
