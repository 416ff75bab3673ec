#include "common/recorded_removals.h"

#include <windows.h>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "common/recorded_removals_core.h"
#include "platform/run_log.h"
#include "common/shell_files.h"
#include "common/shell_links.h"
#include "common/tree_walk.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/registry_location_core.h"
#include "config/script_core.h"
#include "platform/wide_files.h"
#include "platform/wide_registry.h"

// True when the key holds no value and no subkey.
static bool KeyIsEmpty(HKEY parent, const char *subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExCp932(parent, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool empty = KeyHoldsNothing(key);
    RegCloseKey(key);
    return empty;
}

// True for the install-path value: it goes last of all (DeleteInstallKey), since it is what
// tells the next start that there is an installation to remove.
static bool IsInstallPathValue(int32_t rootIndex, const char *keyPath, const char *valueName)
{
    ParsedLocation location;
    ParseRegistryLocation('-', config.registryLocation, location);
    return location.rootIndex == rootIndex && Cp932EqualsIgnoreCase(location.subkey, keyPath) &&
           Cp932EqualsIgnoreCase(location.valueName, valueName);
}

// A key or value that is not there (the player or an earlier run removed it) is no failure.
static void LogMissingOrFailedKey(const char *operation, const char *keyPath, LONG status)
{
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        LogFailedCall(operation, keyPath, static_cast<DWORD>(status));
}

// Deletes the values that the script's registry lines of the section write into the key
// (root digit and full key path) when it is there; other values, and the install-path
// value, stay.
static void DeleteScriptValues(HKEY parent, const char *subkey, int32_t rootIndex, const char *keyPath, const char *tag)
{
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExCp932(parent, subkey, 0, KEY_ALL_ACCESS, &key);
    if (opened != ERROR_SUCCESS) {
        LogMissingOrFailedKey("open registry key", keyPath, opened);
        return;
    }
    int32_t cursor = 0;
    char valueName[textFieldSize];
    if (FindInScript(cursor, tag, true)) {
        while (NextScriptValueOfKey(cursor, tag, rootIndex, keyPath, valueName))
            if (!IsInstallPathValue(rootIndex, keyPath, valueName))
                LogMissingOrFailedKey("delete registry value", keyPath, RegDeleteValueCp932(key, valueName));
    }
    RegCloseKey(key);
}

void RemoveRecordedKeys(const SukFile &uninstallData)
{
    int32_t position = 0;
    if (FindRecordSection(uninstallData, position, "<REG>") < 0)
        return;
    // The values to delete are those of the install type that the record names.
    const char *tag = RecordedFullInstall(uninstallData) ? "<REG_F>" : "<REG_M>";
    char ownEntry[textFieldSize];
    if (!FormatUninstallEntryKey(ownEntry, sizeof ownEntry, config.registryLocation))
        ownEntry[0] = '\0';
    RecordedKey key;
    bool usable = false;
    while (NextRecordedKey(uninstallData, position, key, usable)) {
        if (!usable || !RecordedKeyMayGo(key, ownEntry))
            continue;
        HKEY parent = nullptr;
        const LONG opened = RegOpenKeyExCp932(RootKeyFromIndex(key.rootIndex), key.parent, 0, KEY_ALL_ACCESS, &parent);
        if (opened != ERROR_SUCCESS) {
            LogMissingOrFailedKey("open registry key", key.parent, opened);
            continue;
        }
        // The key and each of its ancestors below the parent, longest first: the script's
        // values go, then the key when nothing else is left in it.
        do {
            char keyPath[2 * textFieldSize];  // the parent, a backslash and the subkey path
            if (FormatFitting(keyPath, "%s\\%s", key.parent, key.subkeyPath))
                DeleteScriptValues(parent, key.subkeyPath, key.rootIndex, keyPath, tag);
            if (KeyIsEmpty(parent, key.subkeyPath))
                LogMissingOrFailedKey("delete registry key", key.subkeyPath, RegDeleteKeyCp932(parent, key.subkeyPath));
        } while (CutLastKeyComponent(key.subkeyPath));
        RegCloseKey(parent);
    }
}

// A link is the installation's own when it is a file whose target lies in the install folder.
static bool IsOurLink(const char *path, const char *installFolder)
{
    char target[pathBufferSize];
    return PathExists(path, false) && ReadLinkTarget(path, target, sizeof target) &&
           LinkTargetIsInside(target, installFolder);
}

// Deletes the links of the folder that are the installation's own; the user's stay.
static void DeleteOurLinks(const char *folder, const char *installFolder)
{
    // Any folder that a path buffer holds is listed: the links were made in it whatever its
    // length, and the copy's searchPatternSize is no limit of theirs.
    ForEachFolderEntry(folder, pathBufferSize, [folder, installFolder](const FoundEntry &entry) {
        char path[pathBufferSize];
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && JoinPath(path, sizeof path, folder, entry.name) &&
            IsOurLink(path, installFolder) && !DeleteFileCp932(path))
            LogFailedCall("delete link", path, GetLastError());
        return true;
    });
}

void RemoveInstallationLinks(const char *installFolder)
{
    char path[pathBufferSize];
    if (FormatDesktopLinkToRemove(path, sizeof path, config.desktopDir, config.shortcutName) &&
        IsOurLink(path, installFolder) && ShellDelete(path) != 0)
        LogFailure("delete link", path, "the shell's file operation failed");
    // The shortcuts lie where the installation made them, below the maker's folder (in it,
    // without a folder name of their own); each folder goes only when nothing is left in it.
    char makerFolderPath[pathBufferSize];
    if (FormatStartMenuFoldersToRemove(config.programsDir, config.startMenuFolder, path, makerFolderPath,
                                       sizeof path)) {
        DeleteOurLinks(path, installFolder);
        // Each fails, harmlessly, while the player's own links or folders are left in it.
        RemoveDirectoryCp932(path);
        RemoveDirectoryCp932(makerFolderPath);
    }
}
