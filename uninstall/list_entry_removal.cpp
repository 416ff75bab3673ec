/*
 * Works on the game's entry in the system's list of programs from both sides. DeleteUninstallEntry
 * goes from the configuration to the entry's key and deletes it, while FindEntryLocationOf goes
 * from an uninstaller's path back to the location that the entry's key name encodes. Both first
 * check which uninstaller the entry starts, so a matching key name alone decides nothing.
 */
#include "uninstall/list_entry_removal.h"

#include <windows.h>
#include <string.h>

#include "common/list_entry.h"
#include "common/places_core.h"
#include "config/buffer_sizes_core.h"
#include "platform/run_log.h"
#include "config/install_config.h"
#include "platform/wide_registry.h"
#include "common/recorded_removals_core.h"

static const char programsList[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

void DeleteUninstallEntry()
{
    char entry[textFieldSize];
    if (EntryStartsUninstallerOf(config.installRoot) &&
        FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation)) {
        const LONG status = RegDeleteKeyCp932(HKEY_LOCAL_MACHINE, entry);
        // An entry that is gone already is what the removal wants.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            LogFailedCall("delete registry key", entry, static_cast<DWORD>(status));
    }
}

bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size)
{
    if (size > 0)
        memset(out, 0, size);
    HKEY list = nullptr;
    if (RegOpenKeyExCp932(HKEY_LOCAL_MACHINE, programsList, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return false;
    bool found = false;
    char name[textFieldSize];  // the longest key name, 255 characters, in CP932 bytes
    // Ends at the first match, or at a listing error, which includes running out of keys. A
    // matching entry whose name does not decode leaves the search going.
    for (DWORD index = 0; !found; ++index) {
        // Set anew for each key, since the listing call takes the room here and returns the name's
        // length.
        DWORD nameLength = sizeof name;
        const LONG listed = RegEnumKeyExCp932(list, index, name, &nameLength);
        // A name that CP932 cannot spell is no entry the installation made: the next one.
        if (listed == ERROR_NO_UNICODE_TRANSLATION)
            continue;
        if (listed != ERROR_SUCCESS)
            break;
        char stored[commandLineSize] = {};
        // One byte is held back, so the zeroed buffer still ends in a zero when the value fills
        // it.
        DWORD storedSize = sizeof stored - 1;
        if (RegGetValueCp932(list, name, "UninstallString", RRF_RT_REG_SZ, nullptr, stored, &storedSize) ==
                ERROR_SUCCESS &&
            CommandStartsProgram(stored, uninstallerPath))
            found = DecodeUninstallEntryName(name, out, size);
    }
    RegCloseKey(list);
    return found;
}
