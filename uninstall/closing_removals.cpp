#include "uninstall/closing_removals.h"

#include <windows.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "common/recorded_removals.h"
#include "platform/run_log.h"
#include "common/shell_files.h"
#include "common/state_folder.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "platform/wide_files.h"
#include "uninstall/file_removal.h"
#include "uninstall/list_entry_removal.h"

// Removes the folder when it is empty; while a file left to the next start keeps it, the
// removal is left to the next start too. True when it is removed or left to the next start.
static bool RemoveFolderNowOrAtRestart(const char *folder)
{
    // A folder that still holds something (the player's own files) stays: no failure.
    if (RemoveEmptyFolder(folder) || !PathExists(folder, true))
        return true;
    if (!removalAtRestart)
        return false;
    if (MoveFileExCp932(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        return true;
    LogFailedCall("remove folder at the next start", folder, GetLastError());
    return false;
}

// Deletes a file of the record folder by its path, as the closing removals do: a read-only
// one loses the attribute first; one in use goes at the next start.
static FileRemoval DeleteOwnFileOrAtRestart(const char *path)
{
    const DWORD attributes = GetFileAttributesCp932(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fileGone;  // an earlier run that was stopped took it
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesCp932(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteInUseOrAtRestart(path, [path] { return DeleteFileCp932(path) ? ERROR_SUCCESS : GetLastError(); });
}

// The installed uninstaller of the install folder. While it runs from there (not from a
// copy) its file is in use: the file and the folders it keeps are left to the next start.
static void RemoveInstalledUninstaller()
{
    char path[pathBufferSize];
    // Its own file in use is the program's matter, not the player's: the notice says nothing.
    if (FormatUninstallerPath(path, sizeof path, config.installRoot) && DeleteOwnFileOrAtRestart(path) == fileStayed)
        deletionOutcome = someFilesLeft;
}

// The record files, after everything they describe is gone; then their folder.
static void RemoveRecordFiles()
{
    char path[pathBufferSize];
    for (const char *name : {uninstallerDataName, uninstallDataName, copyListName}) {
        if (FormatRecordFilePath(path, sizeof path, config.installRoot, name))
            NoteRemoval(DeleteOwnFileOrAtRestart(path));
    }
    if (FormatRecordFolder(path, sizeof path, config.installRoot))
        RemoveFolderNowOrAtRestart(path);
}

// The folders of the files left to the next start, below the install folder, deepest first:
// each goes then, when it is empty. (The install folder itself follows in the closing.)
static void HandOverFoldersOfLaterFiles()
{
    char prefix[folderPrefixSize];
    if (foldersOfLaterFiles.empty() || !FormatFolderPrefix(prefix, sizeof prefix, config.installRoot))
        return;
    std::vector<std::string> folders;
    for (const std::string &start : foldersOfLaterFiles) {
        char folder[pathBufferSize];
        char parent[pathBufferSize];
        char name[pathBufferSize];
        FormatFitting(folder, "%s", start.c_str());
        while (strlen(folder) > strlen(prefix) && Cp932PrefixEqualsIgnoreCase(folder, prefix, strlen(prefix))) {
            folders.push_back(folder);
            if (!SplitAtLastBackslash(folder, parent, sizeof parent, name, sizeof name))
                break;
            memcpy(folder, parent, sizeof folder);
        }
    }
    // A folder's path is longer than each of its parents'.
    std::sort(folders.begin(), folders.end(), [](const std::string &a, const std::string &b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string &folder : folders)
        RemoveFolderNowOrAtRestart(folder.c_str());
}

void RemoveRecordedRegistryKeys()
{
    RemoveRecordedKeys(uninstallData);
}

void ForgetInstallPath()
{
    const StepResult result = DeleteInstallKey();
    if (!result.done)
        LogFailedCall(result.operation, config.registryLocation, result.error);
}

void FinishUninstallRemoval()
{
    RemoveEmptiedFoldersBelow(config.installRoot);
    HandOverFoldersOfLaterFiles();

    RemoveInstallationLinks(config.installRoot);
    // The registry deletions may be lost to a power cut while the files stay gone: the state
    // folder says first that this uninstall is past its files, so that the next start
    // finishes it (FinishRemovedInstallation).
    MarkInstallationRemoved(config.installRoot);
    RemoveRecordAndRegistry();
}

void RemoveRecordAndRegistry()
{
    char path[pathBufferSize];
    RemoveRecordedRegistryKeys();

    // Last, what lets a stopped run be run again: the installed uninstaller (without it the
    // launcher's menu runs its own uninstall on the record), the record, the list entry, and
    // the install-path value that makes the next start offer the uninstall at all.
    RemoveInstalledUninstaller();
    RemoveRecordFiles();
    DeleteUninstallEntry();
    ForgetInstallPath();
    RemoveRecordedRegistryKeys();  // the keys that the install-path value kept
    // The install and maker folders themselves go only once the walk lets them go.
    ReleaseInstallation();
    // Without a game folder the install folder is the user's own folder. With one, the
    // maker folder above it goes too once nothing else is left in it.
    if (config.gameFolder[0] == '\0') {
        KeepOnlyRemovedState();
        return;
    }
    if (RemoveFolderNowOrAtRestart(config.installRoot) &&
        FormatInstallMakerFolder(path, sizeof path, config.installRoot))
        RemoveFolderNowOrAtRestart(path);
    KeepOnlyRemovedState();
}
