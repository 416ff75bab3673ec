/*
 * Matches entries in the machine-wide list of installed programs by the command that starts their
 * uninstaller. The lookup walks the list and turns a matching key's name into a registry location;
 * the deletion goes the other way, forming the key from config.registryLocation.
 */
#include "uninstall/uninstall_entry.h"

#include <windows.h>
#include <string.h>

#include "common/list_entry.h"
#include "common/places_core.h"
#include "config/install_config.h"
#include "uninstall/removal_core.h"

static const char programsList[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

void DeleteUninstallEntry()
{
    char entry[512];
    if (EntryStartsUninstallerOf(config.installRoot) &&
        FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation))
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry);
}

bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size)
{
    if (size > 0)
        memset(out, 0, size);
    HKEY list = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, programsList, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return false;
    bool found = false;
    char name[256];
    for (DWORD index = 0; !found; ++index) {
        // The call overwrites nameLength with the length of the name it read, so the full size is
        // set again for each key.
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(list, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        char stored[600] = {};
        DWORD storedSize = sizeof stored - 1;
        // A matching entry whose name does not decode leaves found false, and the scan goes on.
        if (RegGetValueA(list, name, "UninstallString", RRF_RT_REG_SZ, nullptr, stored, &storedSize) ==
                ERROR_SUCCESS &&
            CommandStartsProgram(stored, uninstallerPath))
            found = DecodeUninstallEntryName(name, out, size);
    }
    RegCloseKey(list);
    return found;
}
