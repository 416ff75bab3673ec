#include "uninstaller/game_run_refusal.h"

#include <windows.h>
#include <string.h>

#include "common/game_run_hold.h"
#include "common/places_core.h"
#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "config/suk_file.h"
#include "platform/wide_registry.h"
#include "uninstall/list_entry_removal.h"
#include "uninstall/recorded_setup_core.h"

// The entry's DisplayName, as the installation wrote the game's title; empty when it cannot
// be read (the message then goes without the title).
static void ReadListedTitle(const char *location, char *title, DWORD size)
{
    memset(title, 0, size);
    char entry[textFieldSize];
    DWORD stored = size - 1;
    if (!FormatUninstallEntryKey(entry, sizeof entry, location) ||
        RegGetValueCp932(HKEY_LOCAL_MACHINE, entry, "DisplayName", RRF_RT_REG_SZ, nullptr, title, &stored) !=
            ERROR_SUCCESS)
        memset(title, 0, size);
}

// The install-path value's location that names the game: the list entry's whose command
// starts this program, or else the one its own data beside it names (the list entry starts
// the state folder's uninstaller, not the record folder's). The name only keys the hold of
// one run at a time; what the uninstall removes is decided later, from the state folder.
static bool GameLocationOf(const char *programPath, char *location, size_t size)
{
    if (FindEntryLocationOf(programPath, location, size))
        return true;
    char folder[pathBufferSize];
    char name[pathBufferSize];
    return SplitAtLastBackslash(programPath, folder, sizeof folder, name, sizeof name) &&
           ReadLocationOfDataIn(folder, location, size);
}

bool ReadLocationOfDataIn(const char *folder, char *location, size_t size)
{
    char data[pathBufferSize];
    SukFile file = {nullptr, 0};
    const bool located = FormatFitting(data, "%s\\%s", folder, uninstallerDataName) && ReadSukFile(data, &file) &&
                         ReadRecordedInstallKey(file, location, size);
    FreeSukFile(&file);
    return located;
}

bool RefusedWhileAnotherGameRuns(const char *programPath)
{
    char location[pathBufferSize];
    if (!GameLocationOf(programPath, location, sizeof location))
        return false;
    char title[textFieldSize];
    ReadListedTitle(location, title, sizeof title);
    return RefusedByAnotherGameRun(config.mainWindow, location, title, gameRunUninstall);
}
