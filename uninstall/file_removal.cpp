#include "uninstall/file_removal.h"

#include <windows.h>
#include <objbase.h>

#include <initializer_list>

#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/tree_walk_core.h"
#include "common/tree_walk_handles.h"
#include "common/tree_walk_root.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "platform/wide_files.h"
#include "uninstall/keep_rules_core.h"

// The install folder as the uninstall holds it from its volume's root, from the settings'
// start press to the closing removals.
static HeldPath uninstallWalk;

// The ticket of the running deletion worker.
static WorkerTicket *deleteTicket = nullptr;

// What the uninstall leaves for later: a file it handed to the system's next start, and
// the folders that hold such files (longest path first when they are handed over too).
bool removalAtRestart = false;
DeletionOutcome deletionOutcome = everythingDeleted;
std::vector<std::string> foldersOfLaterFiles;

// How long a file in use is tried again before it is left to the next start.
enum { inUseTries = 20, inUsePauseMs = 50 };

FileRemoval DeleteInUseOrAtRestart(const char *path, const std::function<DWORD()> &deleteOnce)
{
    for (int tries = 0;; ++tries) {
        const DWORD error = deleteOnce();
        if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return fileGone;  // gone now, or an earlier run that was stopped took it
        if (error == walkEntryReplaced)
            return fileStayed;  // not the file that was listed: nothing is done to it
        const bool inUse =
            error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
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

void NoteRemoval(FileRemoval removal)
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
static HANDLE EnterListedFolder(HANDLE parent, DWORD volumeSerial, const HeldEntry &entry, const char *path)
{
    DWORD error;
    HANDLE folder = OpenListedFolderOnVolume(parent, volumeSerial, entry, error);
    if (folder == INVALID_HANDLE_VALUE) {
        LogFailedCall("open a folder", path, error);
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

// Lists the held folder at `path` for a walk; a listing that stops early is logged, and what
// it gave is walked.
static std::vector<HeldEntry> ListForWalk(HANDLE folder, const char *path)
{
    std::vector<HeldEntry> entries;
    DWORD error = ERROR_SUCCESS;
    if (!ListHeldFolder(folder, entries, error))
        LogFailedCall("list a folder", path, error);
    return entries;
}

// A walk over a held folder, `path` its path, of the volume `volumeSerial`.
typedef void (*HeldFolderWalk)(HANDLE folder, const char *path, DWORD volumeSerial);

// Enters the listed folder below the held `folder` as EnterListedFolder does, walks it with
// `walk`, then removes it once it is empty, `sharingTries` more times while a program lists it.
static void WalkAndRemoveListedFolder(HANDLE folder, DWORD volumeSerial, const HeldEntry &entry, const char *entryPath,
                                      HeldFolderWalk walk, int sharingTries)
{
    HANDLE child = EnterListedFolder(folder, volumeSerial, entry, entryPath);
    if (child == INVALID_HANDLE_VALUE)
        return;
    walk(child, entryPath, volumeSerial);
    CloseHandle(child);
    RemoveListedFolder(folder, entry, sharingTries);
}

// The walk over a held folder, `path` its path, in the order of its listing: each file that
// the keep rules let go, and each folder below, walked and then removed once it is empty,
// all of them opened and deleted relative to the folder's handle; every folder entered is
// one of the volume `volumeSerial`.
static void DeleteHeldTree(HANDLE folder, const char *path, DWORD volumeSerial)
{
    for (const HeldEntry &entry : ListForWalk(folder, path)) {
        char entryPath[pathBufferSize];
        // A name without a spelling of its own in the code page, or a path that does not
        // fit, would name another file: the entry is left alone.
        if (entry.narrowName.empty() || !JoinPath(entryPath, path, entry.narrowName.c_str()))
            continue;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!WalkEnters(entry))
                continue;
            WalkAndRemoveListedFolder(folder, volumeSerial, entry, entryPath, DeleteHeldTree, 0);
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

// Opens the install folder by its path as the top of a walk, where none is held. One that is
// not there (an earlier run took it) is nothing to walk and no failure.
static HANDLE OpenUnheldTop(const char *folder)
{
    HANDLE top = OpenWalkTop(folder);
    const DWORD error = GetLastError();
    if (top == INVALID_HANDLE_VALUE && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        LogFailedCall("open the install folder", folder, error);
    return top;
}

// Walks the install folder `folder` with `walk`: the folder as HoldInstallationForUninstall
// holds it; without that, opened by its path, never through a link there.
static void WalkInstallFolder(const char *folder, HeldFolderWalk walk)
{
    if (HeldFolder(uninstallWalk) != INVALID_HANDLE_VALUE) {
        walk(HeldFolder(uninstallWalk), folder, HeldVolumeSerial(HeldFolder(uninstallWalk)));
        return;
    }
    HANDLE top = OpenUnheldTop(folder);
    if (top == INVALID_HANDLE_VALUE)
        return;
    walk(top, folder, HeldVolumeSerial(top));
    CloseHandle(top);
}

void DeleteInstalledTree(const char *folder)
{
    NoteClosingFiles();
    WalkInstallFolder(folder, DeleteHeldTree);
}

// The folders below the held folder `path` that the walk enters and that are empty now,
// deepest first. Each is tried a few more times, a short pause apart, while a program lists
// it.
static void RemoveEmptiedFolders(HANDLE folder, const char *path, DWORD volumeSerial)
{
    for (const HeldEntry &entry : ListForWalk(folder, path)) {
        if (!WalkEnters(entry))
            continue;
        // A path too long to name it is said as its parent's in the log.
        char entryPath[pathBufferSize];
        if (!JoinPath(entryPath, path, entry.narrowName.c_str()))
            FormatFitting(entryPath, "%s", path);
        WalkAndRemoveListedFolder(folder, volumeSerial, entry, entryPath, RemoveEmptiedFolders, 10);
    }
}

void RemoveEmptiedFoldersBelow(const char *folder)
{
    WalkInstallFolder(folder, RemoveEmptiedFolders);
}
