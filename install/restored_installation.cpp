#include "install/restored_installation.h"

#include <windows.h>
#include <string.h>

#include <string>

#include "common/places_core.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/suk_core.h"
#include "platform/wide_registry.h"
#include "install/list_entry_writing.h"
#include "install/recorded_values_core.h"
#include "install/registry_entries.h"
#include "install/unfinished_install.h"

// The decoded state file `name`; false when it cannot be read or is empty.
static bool ReadDecodedStateFile(const char *name, std::string &bytes)
{
    if (!ReadStateFile(name, bytes).done || bytes.empty())
        return false;
    EncodeSukText(&bytes[0], bytes.size());
    return true;
}

static SukFile AsSukFile(std::string &bytes)
{
    return SukFile{reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<uint32_t>(bytes.size())};
}

// True when the folder at `installFolder` is the install folder that the install made: the
// same path and the same volume and file index as the state folder notes.
static bool IsRecordedInstallFolder(const char *installFolder)
{
    std::string text;
    InstallationFolders folders = {};
    FolderIdentity now = {0, 0};
    DWORD error = 0;
    if (!ReadStateFile(stateFoldersName, text).done || !ParseInstallationFolders(text.data(), text.size(), folders) ||
        strcmp(folders.installFolder, installFolder) != 0)
        return false;
    if (!FolderIdentityAt(installFolder, now, error)) {
        LogFailedCall("identify the install folder", installFolder, error);
        return false;
    }
    return SameFolder(now, folders.install);
}

// The list entry's command, which the entry cannot go without, is there.
static bool ListEntryIsThere(const char *entry)
{
    HKEY key = nullptr;
    if (RegOpenKeyExCp932(HKEY_LOCAL_MACHINE, entry, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    const bool there = RegQueryValueExCp932(key, "UninstallString", nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return there;
}

bool RestoreLostRegistryValues()
{
    DWORD error = 0;
    std::string unused;
    if (CheckStateFolder(error) != stateFolderTrusted || ReadStateFile(stateMarkName, unused).done ||
        ReadStateFile(stateRemovedName, unused).done)
        return false;
    std::string record;
    std::string uninstallerData;
    char installFolder[pathBufferSize];
    bool minimum = false;
    if (!ReadDecodedStateFile(uninstallDataName, record) || !ReadDecodedStateFile(uninstallerDataName, uninstallerData))
        return false;
    const SukFile recordFile = AsSukFile(record);
    if (!ReadRecordedInstallation(recordFile, installFolder, minimum) || !IsRecordedInstallFolder(installFolder))
        return false;
    char entry[textFieldSize];
    const bool entryThere =
        FormatUninstallEntryKey(entry, sizeof entry, config.registryLocation) && ListEntryIsThere(entry);
    const bool valueThere = IsInstalled();
    // The install-path value is written with the others; the list entry last of all.
    for (const std::string &line : RecordedRegistryLines(AsSukFile(uninstallerData), minimum))
        WriteRegistryLineWhenMissing(line.c_str(), installFolder);
    if (!entryThere) {
        WriteUninstallEntryOf(installFolder);
        // The registry's copy of the mark, which a power cut brought back with the entry's key.
        ClearUnfinishedMark();
    }
    if (valueThere && entryThere)
        return false;
    LogFailure("write the lost registry values again", installFolder, "the state folder holds the whole record");
    return true;
}
