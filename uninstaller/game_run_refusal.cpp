#include "uninstaller/game_run_refusal.h"

#include <windows.h>
#include <string.h>

#include "common/game_run_hold.h"
#include "common/places_core.h"
#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "config/wide_registry.h"
#include "uninstall/list_entry_removal.h"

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

bool RefusedWhileAnotherGameRuns(const char *programPath)
{
    char location[pathBufferSize];
    if (!FindEntryLocationOf(programPath, location, sizeof location))
        return false;
    char title[textFieldSize];
    ReadListedTitle(location, title, sizeof title);
    return RefusedByAnotherGameRun(config.mainWindow, location, title, gameRunUninstall);
}
