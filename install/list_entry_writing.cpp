/*
 * Registers the installed game in the system's list of programs by filling one key under
 * HKEY_LOCAL_MACHINE. WriteUninstallEntry builds the install folder from the configuration and
 * passes it to WriteUninstallEntryOf, which does the work for whatever folder it is given. The
 * key, command and icon texts are formatted before the key is created, so one that does not fit
 * leaves the registry untouched.
 */
#include "install/list_entry_writing.h"

#include <windows.h>
#include <string.h>

#include "common/list_entry.h"
#include "common/places_core.h"
#include "common/registry_flush.h"
#include "config/buffer_sizes_core.h"
#include "platform/run_log.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "platform/wide_registry.h"

// A failed value is logged and not passed on, so the remaining values are still written.
static void LogValueFailure(LONG status, const char *name)
{
    if (status != ERROR_SUCCESS)
        LogFailedCall("set the uninstall entry's value", name, static_cast<DWORD>(status));
}

static void SetText(HKEY key, const char *name, const char *text)
{
    // The size counts the terminating zero, which REG_SZ data should include: "abc" goes in as 4
    // bytes.
    LogValueFailure(RegSetValueExCp932(key, name, REG_SZ, reinterpret_cast<const BYTE *>(text),
                                       static_cast<DWORD>(strlen(text) + 1)),
                    name);
}

static void SetNumber(HKEY key, const char *name, DWORD number)
{
    LogValueFailure(RegSetValueExCp932(key, name, REG_DWORD, reinterpret_cast<const BYTE *>(&number), sizeof number),
                    name);
}

void WriteUninstallEntry()
{
    char folder[pathBufferSize];
    if (FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder))
        WriteUninstallEntryOf(folder);
}

void WriteUninstallEntryOf(const char *folder)
{
    char entry[textFieldSize];
    char uninstaller[pathBufferSize];
    char command[commandLineSize];
    char icon[commandLineSize];
    // The quotes keep an uninstaller path with spaces together as one program name when the
    // command is run.
    if (!FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation) ||
        !FormatStateUninstallerPath(uninstaller, sizeof uninstaller, config.registryLocation) ||
        !FormatFitting(command, "\"%s\"", uninstaller) || !FormatFitting(icon, "%s\\%s.exe", folder, config.gameExe))
        return;
    HKEY key = nullptr;
    // An entry that already exists is opened instead, and the values below replace its old ones.
    const LONG status =
        RegCreateKeyExCp932(HKEY_LOCAL_MACHINE, entry, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        LogFailedCall("create registry key", entry, static_cast<DWORD>(status));
        return;
    }
    SetText(key, "DisplayName", config.gameTitle);
    SetText(key, "UninstallString", command);
    SetText(key, "DisplayIcon", icon);
    SetText(key, "InstallLocation", folder);
    SetText(key, "Publisher", makerFolder + 1);  // the maker's name, without its backslash
    SetNumber(key, "NoModify", 1);
    SetNumber(key, "NoRepair", 1);
    FlushOpenKey(key, entry);  // the entry is what an uninstall acts by: saved before the run goes on
    RegCloseKey(key);
}
