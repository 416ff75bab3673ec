#include "uninstall/uninstall_entry.h"

#include <windows.h>

#include "common/places_core.h"
#include "config/install_config.h"

void DeleteUninstallEntry()
{
    char entry[512];
    if (FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation))
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry);
}
