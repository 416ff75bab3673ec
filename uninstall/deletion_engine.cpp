#include "uninstall/deletion_engine.h"

#include <windows.h>
#include <objbase.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/recorded_removals.h"
#include "common/record_reader_core.h"
#include "common/run_log.h"
#include "common/run_state.h"
#include "common/shell_files.h"
#include "common/shell_links.h"
#include "common/state_folder.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "common/tree_walk_handles.h"
#include "common/tree_walk_root.h"
#include "config/install_config.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/registry_location_core.h"
#include "config/script_core.h"
#include "config/suk_core.h"
#include "config/wide_files.h"
#include "config/wide_registry.h"
#include "uninstall/keep_rules_core.h"
#include "common/removal_core.h"
#include "uninstall/list_entry_removal.h"

// The install folder as the uninstall holds it from its volume's root, from the settings'
// start press to the closing removals.
static HeldPath uninstallWalk;

// The ticket of the running deletion worker.
static WorkerTicket *deleteTicket = nullptr;

// What the uninstall leaves for later: a file it handed to the system's next start, and
// the folders that hold such files (longest path first when they are handed over too).
static bool removalAtRestart = false;
DeletionOutcome deletionOutcome = everythingDeleted;
static std::vector<std::string> foldersOfLaterFiles;

// How long a file in use is tried again before it is left to the next start.
enum { inUseTries = 20, inUsePauseMs = 50 };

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

// What became of a file that the uninstall deletes.
enum FileRemoval { fileGone, fileAtRestart, fileStayed };

// Deletes a file of the installation through `deleteOnce`, which gives the platform's
// error: one that another program holds open is tried again for a moment, then handed to
// the system's next start by its path.
template <typename DeleteOnce>
static FileRemoval DeleteInUseOrAtRestart(const char *path, DeleteOnce deleteOnce)
{
    for (int tries = 0;; ++tries) {
        const DWORD error = deleteOnce();
        if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return fileGone;  // gone now, or an earlier run that was stopped took it
        if (error == walkEntryReplaced)
            return fileStayed;  // not the file that was listed: nothing is done to it
        const bool inUse = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                           error == ERROR_LOCK_VIOLATION;
        if (!inUse || tries == inUseTries) {
            LogFailedCall("delete", path, error);
            break;
        }
        Sleep(inUsePauseMs);
    }
    if (!MoveFileExCp932(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
        LogFailedCall("delete at the next start", path, GetLastError());
        return fileStayed;
    }
    removalAtRestart = true;
    return fileAtRestart;
}

// Deletes a file of the record folder by its path, as the closing removals do: a read-only
// one loses the attribute first.
static FileRemoval DeleteOwnFileOrAtRestart(const char *path)
{
    const DWORD attributes = GetFileAttributesCp932(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fileGone;  // an earlier run that was stopped took it
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesCp932(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    return DeleteInUseOrAtRestart(path, [path] { return DeleteFileCp932(path) ? ERROR_SUCCESS : GetLastError(); });
}

// Notes what stayed of a file for the closing notice.
static void NoteRemoval(FileRemoval removal)
{
    if (removal == fileStayed)
        deletionOutcome = someFilesLeft;
    else if (removal == fileAtRestart && deletionOutcome == everythingDeleted)
        deletionOutcome = someFilesAtRestart;
}

// A file of the copy list, listed in the held folder `parent` and deleted relative to it;
// the folder of one left to the next start is noted for the closing removals.
static void DeleteListedFile(HANDLE parent, const HeldEntry &entry, const char *path)
{
    const FileRemoval removal = DeleteInUseOrAtRestart(path, [&] { return DeleteFileAtListedName(parent, entry); });
    NoteRemoval(removal);
    char folder[pathBufferSize];
    char name[pathBufferSize];
    if (removal == fileAtRestart && SplitAtLastBackslash(path, folder, sizeof folder, name, sizeof name))
        foldersOfLaterFiles.push_back(folder);
}

// The record folder's files that go last, after every other removal, so that a run stopped
// before its end can be run again: the installed uninstaller, then the record files. Their
// paths are made once for a walk, which asks for every file.
static std::vector<std::string> closingFiles;

static void NoteClosingFiles()
{
    closingFiles.clear();
    char closing[pathBufferSize];
    if (FormatUninstallerPath(closing, sizeof closing, config.installRoot))
        closingFiles.push_back(closing);
    for (const char *name : {copyListName, uninstallDataName, uninstallerDataName}) {
        if (FormatRecordFilePath(closing, sizeof closing, config.installRoot, name))
            closingFiles.push_back(closing);
    }
}

static bool IsClosingFile(const char *path)
{
    for (const std::string &closing : closingFiles) {
        if (Cp932EqualsIgnoreCase(closing.c_str(), path))
            return true;
    }
    return false;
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

unsigned __stdcall UninstallDeleteWorker(void *ticket)
{
    // The shell's file functions want COM on this thread; it is never uninitialised.
    CoInitialize(nullptr);
    filesDone = 0;
    deletionOutcome = everythingDeleted;
    removalAtRestart = false;
    foldersOfLaterFiles.clear();
    deleteTicket = static_cast<WorkerTicket *>(ticket);
    deleteTicket->done = 0;
    // Each file is looked up in the copy list: the index makes the walk linear in the files.
    BuildCopyListIndex();
    DeleteInstalledTree(deleteTicket->folder);
    FreeCopyListIndex();
    deleteTicket->done = 1;
    return 0;
}

// True when the walk may enter this listed folder: folders with a "." in their name are the
// user's; a junction or link leads out of the install folder.
static bool WalkEnters(const HeldEntry &entry)
{
    return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !entry.narrowName.empty() &&
           !IsSkippedFolderName(entry.narrowName.c_str()) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Opens a listed folder that the walk enters, relative to its held parent: INVALID_HANDLE_VALUE
// for one that holds a record of its own (another installation), and for one that is not the
// folder listed any more (swapped for a link meanwhile), which stays whole and is said in the
// closing notice.
static HANDLE EnterListedFolder(HANDLE parent, DWORD volumeSerial, const HeldEntry &entry)
{
    DWORD error;
    HANDLE folder = OpenListedFolderOnVolume(parent, volumeSerial, entry, error);
    if (folder == INVALID_HANDLE_VALUE) {
        if (error == walkEntryReplaced)
            deletionOutcome = someFilesLeft;
        return folder;
    }
    if (HeldFolderHoldsRecord(folder)) {
        CloseHandle(folder);
        return INVALID_HANDLE_VALUE;
    }
    return folder;
}

// Removes a listed folder once it is empty: fails, silently, while anything is left inside,
// or while another program lists the folder (the closing removals try that again). One that
// is not the folder listed any more stays, and the closing notice says so.
static void RemoveListedFolder(HANDLE parent, const HeldEntry &entry, int sharingTries)
{
    for (int tries = 0;; ++tries) {
        const DWORD error = DeleteListedEntry(parent, entry);
        if (error == walkEntryReplaced)
            deletionOutcome = someFilesLeft;
        if (error != ERROR_SHARING_VIOLATION || tries >= sharingTries)
            return;
        Sleep(inUsePauseMs);
    }
}

// The walk over a held folder, `path` its path, in the order of its listing: each file that
// the keep rules let go, and each folder below, walked and then removed once it is empty,
// all of them opened and deleted relative to the folder's handle; every folder entered is
// one of the volume `volumeSerial`.
static void DeleteHeldTree(HANDLE folder, const char *path, DWORD volumeSerial)
{
    std::vector<HeldEntry> entries;
    DWORD error;
    ListHeldFolder(folder, entries, error);  // a listing that stops early: what it gave goes
    for (const HeldEntry &entry : entries) {
        char entryPath[pathBufferSize];
        // A name without a spelling of its own in the code page, or a path that does not
        // fit, would name another file: the entry is left alone.
        if (entry.narrowName.empty() || !JoinPath(entryPath, path, entry.narrowName.c_str()))
            continue;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!WalkEnters(entry))
                continue;
            HANDLE child = EnterListedFolder(folder, volumeSerial, entry);
            if (child == INVALID_HANDLE_VALUE)
                continue;
            DeleteHeldTree(child, entryPath, volumeSerial);
            CloseHandle(child);
            RemoveListedFolder(folder, entry, 0);
        } else if (!IsSkippedFileName(entry.narrowName.c_str()) && !ShouldKeepFile(entryPath, config.installRoot)) {
            // The installed uninstaller is left to the closing removals; it counts here.
            if (!IsClosingFile(entryPath)) {
                SetCurrentFile(entryPath);
                DeleteListedFile(folder, entry, entryPath);
            }
            ++filesDone;  // an attempt counts, whether or not it succeeded
        }
    }
}

bool HoldInstallationForUninstall()
{
    DWORD error = ERROR_SUCCESS;
    if (OpenInstallationFolder(config.installRoot, uninstallWalk, error))
        return true;
    LogFailedCall("open the install folder from its volume's root", config.installRoot, error);
    return false;
}

void ReleaseInstallation()
{
    CloseHeldPath(uninstallWalk);
}

void DeleteInstalledTree(const char *folder)
{
    NoteClosingFiles();
    // The install folder as HoldInstallationForUninstall holds it; without that, opened by its
    // path, never through a link there.
    if (HeldFolder(uninstallWalk) != INVALID_HANDLE_VALUE) {
        DeleteHeldTree(HeldFolder(uninstallWalk), folder, HeldVolumeSerial(HeldFolder(uninstallWalk)));
        return;
    }
    HANDLE top = OpenWalkTop(folder);
    if (top == INVALID_HANDLE_VALUE)
        return;
    DeleteHeldTree(top, folder, HeldVolumeSerial(top));
    CloseHandle(top);
}

void RemoveRecordedRegistryKeys()
{
    RemoveRecordedKeys(uninstallData);
}

// The folders below the held folder that the walk enters and that are empty now, deepest
// first: those that another program kept from the walk. Each is tried a few more times, a
// short pause apart, while a program lists it.
static void RemoveEmptiedFolders(HANDLE folder, DWORD volumeSerial)
{
    std::vector<HeldEntry> entries;
    DWORD error;
    ListHeldFolder(folder, entries, error);
    for (const HeldEntry &entry : entries) {
        if (!WalkEnters(entry))
            continue;
        HANDLE child = EnterListedFolder(folder, volumeSerial, entry);
        if (child == INVALID_HANDLE_VALUE)
            continue;
        RemoveEmptiedFolders(child, volumeSerial);
        CloseHandle(child);
        RemoveListedFolder(folder, entry, 10);
    }
}

static void RemoveEmptiedFoldersBelow(const char *folder)
{
    if (HeldFolder(uninstallWalk) != INVALID_HANDLE_VALUE) {
        RemoveEmptiedFolders(HeldFolder(uninstallWalk), HeldVolumeSerial(HeldFolder(uninstallWalk)));
        return;
    }
    HANDLE top = OpenWalkTop(folder);
    if (top == INVALID_HANDLE_VALUE)
        return;
    RemoveEmptiedFolders(top, HeldVolumeSerial(top));
    CloseHandle(top);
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
