#include "uninstall/uninstall_entry.h"

#include <windows.h>
#include <string.h>

#include "common/places_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "uninstall/removal_core.h"

void DeleteUninstallEntry()
{
    char entry[512];
    if (FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation))
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry);
}

bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size)
{
    if (size > 0)
        memset(out, 0, size);
    char command[600];
    if (!FormatFitting(command, sizeof command, "\"%s\"", uninstallerPath))
        return false;
    HKEY list = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ,
                      &list) != ERROR_SUCCESS)
        return false;
    bool found = false;
    char name[256];
    for (DWORD index = 0; !found; ++index) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(list, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        char stored[600] = {};
        DWORD storedSize = sizeof stored - 1;
        DWORD type = 0;
        if (RegGetValueA(list, name, "UninstallString", RRF_RT_REG_SZ, &type, stored, &storedSize) == ERROR_SUCCESS &&
            Cp932EqualsIgnoreCase(stored, command))
            found = DecodeUninstallEntryName(name, out, size);
    }
    RegCloseKey(list);
    return found;
}
