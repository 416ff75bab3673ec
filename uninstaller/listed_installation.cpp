/*
 * Confirms an installation in two steps: the uninstaller's path finds the list entry, then that
 * entry must be ours and name the same folder.
 */
#include "uninstaller/listed_installation.h"

#include "common/list_entry.h"
#include "config/buffer_sizes_core.h"
#include "config/cp932_core.h"
#include "uninstall/list_entry_removal.h"

bool ListEntryNamesInstallation(const char *uninstallerPath, const char *installFolder)
{
    char location[pathBufferSize];
    char listed[pathBufferSize];
    return FindEntryLocationOf(uninstallerPath, location, sizeof location) &&
           ReadEntryOf(location, listed, sizeof listed) == entryOurs && Cp932EqualsIgnoreCase(listed, installFolder);
}
