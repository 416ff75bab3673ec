#include "uninstaller/listed_installation.h"

#include "common/list_entry.h"
#include "config/buffer_sizes_core.h"
#include "config/cp932_core.h"
#include "uninstall/list_entry_removal.h"
#include "uninstall/record_source.h"

bool ListEntryNamesInstallation(const char *uninstallerPath, const char *installFolder)
{
    char location[pathBufferSize];
    char listed[pathBufferSize];
    // The record in the state folder: the entry of the location it names must be the game's
    // own and name this folder, whichever installed uninstaller it starts.
    if (recordPlace == recordInStateFolder)
        return ReadOwnEntry(listed, sizeof listed) == entryOurs && Cp932EqualsIgnoreCase(listed, installFolder);
    return FindEntryLocationOf(uninstallerPath, location, sizeof location) &&
           ReadEntryOf(location, listed, sizeof listed) == entryOurs && Cp932EqualsIgnoreCase(listed, installFolder);
}
