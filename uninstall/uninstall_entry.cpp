#include "uninstall/uninstall_entry.h"

#include <windows.h>
#include <string.h>

#include "common/places_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "uninstall/removal_core.h"

static const char programsList[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// True when the stored command is the quoted path of the uninstaller, as the installation
// writes it.
static bool CommandStarts(const char *stored, const char *uninstallerPath)
{
    char command[600];
    return FormatFitting(command, sizeof command, "\"%s\"", uninstallerPath) && Cp932EqualsIgnoreCase(stored, command);
}

// True when the stored command starts the installed uninstaller of the install folder.
static bool CommandStartsUninstallerOf(const char *stored, const char *installFolder)
{
    char uninstaller[512];
    return installFolder[0] != '\0' && FormatUninstallerPath(uninstaller, sizeof uninstaller, installFolder) &&
           CommandStarts(stored, uninstaller);
}

// A text value of the open key, whole, into `out`; false when it is missing, of another type
// or does not fit.
static bool ReadText(HKEY key, const char *name, char *out, DWORD size)
{
    memset(out, 0, size);
    DWORD stored = size - 1;
    return RegGetValueA(key, nullptr, name, RRF_RT_REG_SZ, nullptr, out, &stored) == ERROR_SUCCESS;
}

// Opens the game's entry for reading, its key path below HKEY_LOCAL_MACHINE into `entry`;
// null when it is not there.
static HKEY OpenEntry(char *entry, size_t size)
{
    HKEY key = nullptr;
    if (!FormatUninstallEntryKey(entry, size, config.registryLocation) ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, entry, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

EntryFinding ReadOwnEntry(char *folder, size_t size)
{
    if (size > 0)
        memset(folder, 0, size);
    char entry[512];
    HKEY key = OpenEntry(entry, sizeof entry);
    if (key == nullptr)
        return entryMissing;
    char command[600];
    char location[512];
    const bool ours = ReadText(key, "UninstallString", command, sizeof command) &&
                      ReadText(key, "InstallLocation", location, sizeof location) &&
                      CommandStartsUninstallerOf(command, location) && FormatFitting(folder, size, "%s", location);
    RegCloseKey(key);
    return ours ? entryOurs : entryNotOurs;
}

void DeleteUninstallEntry()
{
    char entry[512];
    HKEY key = OpenEntry(entry, sizeof entry);
    if (key == nullptr)
        return;
    char command[600];
    const bool ours = ReadText(key, "UninstallString", command, sizeof command) &&
                      CommandStartsUninstallerOf(command, config.installRoot);
    RegCloseKey(key);
    if (ours)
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
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(list, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        char stored[600] = {};
        DWORD storedSize = sizeof stored - 1;
        if (RegGetValueA(list, name, "UninstallString", RRF_RT_REG_SZ, nullptr, stored, &storedSize) ==
                ERROR_SUCCESS &&
            CommandStarts(stored, uninstallerPath))
            found = DecodeUninstallEntryName(name, out, size);
    }
    RegCloseKey(list);
    return found;
}
