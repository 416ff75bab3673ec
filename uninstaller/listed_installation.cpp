#include "uninstaller/listed_installation.h"

#include "common/list_entry.h"
#include "config/cp932_core.h"
#include "uninstall/list_entry_removal.h"

bool ListEntryNamesInstallation(const char *uninstallerPath, const char *installFolder)
{
    char location[512];
    char listed[512];
    return FindEntryLocationOf(uninstallerPath, location, sizeof location) &&
           ReadEntryOf(location, listed, sizeof listed) == entryOurs && Cp932EqualsIgnoreCase(listed, installFolder);
}
