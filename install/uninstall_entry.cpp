/*
 * Registers the installed game in the system's list of programs. Every string is formatted before
 * the registry is touched, so one that does not fit leaves the entry as it was. The two helpers
 * then write one value each and drop the result, so a refused value does not stop the rest.
 */
#include "install/uninstall_entry.h"

#include <windows.h>

#include "common/places_core.h"
#include "config/format_core.h"
#include "config/install_config.h"

static void SetText(HKEY key, const char *name, const char *text)
{
    // The size counts the closing zero, as REG_SZ data requires: "abc" is stored as 4 bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text),
                   static_cast<DWORD>(lstrlenA(text) + 1));
}

static void SetNumber(HKEY key, const char *name, DWORD number)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), sizeof number);
}

void WriteUninstallEntry()
{
    char entry[512];
    char folder[512];
    char uninstaller[512];
    char command[600];
    char icon[600];
    if (!FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation) ||
        !FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) ||
        !FormatUninstallerPath(uninstaller, sizeof uninstaller, folder) ||
        !FormatFitting(command, sizeof command, "\"%s\"", uninstaller) ||
        !FormatFitting(icon, sizeof icon, "%s\\%s.exe", folder, config.gameExe))
        return;
    HKEY key = nullptr;
    // An entry that is already there is opened, not emptied, so its other values stay.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, entry, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    SetText(key, "DisplayName", config.gameTitle);
    SetText(key, "UninstallString", command);
    SetText(key, "DisplayIcon", icon);
    SetText(key, "InstallLocation", folder);
    SetText(key, "Publisher", makerFolder + 1);  // the maker's name, without its backslash
    SetNumber(key, "NoModify", 1);
    SetNumber(key, "NoRepair", 1);
    RegCloseKey(key);
}
