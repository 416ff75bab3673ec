#include "install/copy_engine.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/progress_core.h"
#include "common/run_log.h"
#include "common/run_state.h"
#include "common/state_folder.h"
#include "common/shell_files.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "install/copy_core.h"
#include "install/copy_faults.h"
#include "install/run_rollback.h"
#include "install/unfinished_install.h"
#include "config/wide_files.h"

// The player cancelled after a fault: the walk stops, the list gets no end line, and the
// install machine takes the run back.
static bool copyStopped = false;

// The copy list, open while the worker runs, and every byte given to it so far: after a
// failed write the whole list is written anew from these.
static HANDLE copyListFile = INVALID_HANDLE_VALUE;
// Its twin in the state folder, written with it: the list that the elevated steps trust.
static HANDLE stateCopyListFile = INVALID_HANDLE_VALUE;
static char stateCopyListPath[pathBufferSize];
static bool copyListBroken = false;  // the player cancelled after a write of the list failed
static char copyListPath[pathBufferSize];
static const char *copyListShownName = "";
static std::string copyListBytes;

// Its lines are written a few at a time (see PendingCopyLines for the bounds).
static PendingCopyLines pendingLines;

bool CopyWasStopped()
{
    return copyStopped;
}

static bool RunStops()
{
    return copyStopped || outsideClose.load();
}

static bool WriteWhole(HANDLE file, const void *bytes, size_t count, DWORD &error)
{
    DWORD written = 0;
    if (WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) && written == count)
        return true;
    error = GetLastError();
    return false;
}

// Creates the list anew and writes everything it has held so far. False, with the
// platform's error, when any step fails.
static bool CreateListFileWithItsBytes(HANDLE &file, const char *path, DWORD &error)
{
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);  // the handle of a failed write; the file is made anew
    file = CreateFileCp932(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        LogFailedCall("create the copy list", path, error);
        return false;
    }
    if (copyListBytes.empty() || WriteWhole(file, copyListBytes.data(), copyListBytes.size(), error))
        return true;
    LogFailedCall("write the copy list", path, error);
    return false;
}

static bool CreateCopyListWithItsBytes(DWORD &error)
{
    return CreateListFileWithItsBytes(copyListFile, copyListPath, error) &&
           CreateListFileWithItsBytes(stateCopyListFile, stateCopyListPath, error);
}

// After a failed write of the list: the player's answer, and on Retry the whole list
// written again, until it is written or the run stops.
static bool RewriteCopyListAfterFault(DWORD error)
{
    for (;;) {
        const CopyFault fault = DiagnoseWriteFailure(copyListPath, copyListBytes.size(), error);
        // A run the player has already stopped does not ask again.
        if (copyStopped || !AskRetryAfterFault(copyListShownName, fault, true)) {
            copyStopped = true;
            copyListBroken = true;
            return false;
        }
        if (CreateCopyListWithItsBytes(error))
            return true;
    }
}

static bool WriteCopyListBytes(const unsigned char *bytes, size_t count)
{
    if (count == 0 || copyListBroken)
        return !copyListBroken;
    copyListBytes.append(reinterpret_cast<const char *>(bytes), count);
    DWORD error = 0;
    if (copyListFile == INVALID_HANDLE_VALUE || stateCopyListFile == INVALID_HANDLE_VALUE)
        return RewriteCopyListAfterFault(error);
    if (!WriteWhole(copyListFile, bytes, count, error)) {
        LogFailedCall("write the copy list", copyListPath, error);
        return RewriteCopyListAfterFault(error);
    }
    if (!WriteWhole(stateCopyListFile, bytes, count, error)) {
        LogFailedCall("write the copy list", stateCopyListPath, error);
        return RewriteCopyListAfterFault(error);
    }
    return true;
}

static bool WritePendingLines()
{
    const bool written = WriteCopyListBytes(pendingLines.bytes, pendingLines.used);
    ClearPendingLines(pendingLines);
    return written;
}

static void AddCopyListLine(const unsigned char *line, size_t length)
{
    if (length == 0)
        return;
    if (!PendingLineFits(pendingLines, length))
        WritePendingLines();
    AddPendingLine(pendingLines, line, length, GetTickCount());
    if (PendingLinesDue(pendingLines, GetTickCount()))
        WritePendingLines();
}

// Creates the list, empty. An earlier installation's list is hidden, and the platform
// refuses to create a file anew over a hidden one with normal attributes: it is unhidden
// first, so that a new installation never keeps a stale list.
static bool OpenCopyList()
{
    SetFileAttributesCp932(copyListPath, FILE_ATTRIBUTE_NORMAL);
    const bool existed = GetFileAttributesCp932(copyListPath) != INVALID_FILE_ATTRIBUTES;
    DWORD error = 0;
    const bool created = CreateCopyListWithItsBytes(error) || RewriteCopyListAfterFault(error);
    if (created && !existed)
        NoteMadeFile(copyListPath);
    return created;
}

// Flushes and closes the state folder's list; false, with the platform's error, on a failure.
static bool CloseStateCopyList(DWORD &error)
{
    if (stateCopyListFile == INVALID_HANDLE_VALUE)
        return true;
    bool closed = FlushFileBuffers(stateCopyListFile) != 0;
    if (!closed) {
        error = GetLastError();
        LogFailedCall("flush the copy list", stateCopyListPath, error);
    }
    if (!CloseHandle(stateCopyListFile) && closed) {
        closed = false;
        error = GetLastError();
        LogFailedCall("close the copy list", stateCopyListPath, error);
    }
    stateCopyListFile = INVALID_HANDLE_VALUE;
    uint64_t length = 0;
    if (closed && (!FileSizeAt(stateCopyListPath, length) || length != copyListBytes.size())) {
        closed = false;
        error = GetLastError();
        LogFailure("write the copy list", stateCopyListPath, "the file is shorter than what was written");
    }
    return closed;
}

// Closes the list and checks that the file holds every byte written to it.
static void CloseCopyList()
{
    for (;;) {
        if (copyListFile == INVALID_HANDLE_VALUE)
            return;
        DWORD stateError = 0;
        if (!CloseStateCopyList(stateError)) {
            CloseHandle(copyListFile);
            copyListFile = INVALID_HANDLE_VALUE;
            if (!RewriteCopyListAfterFault(stateError))
                return;
            continue;
        }
        DWORD error = 0;
        const bool closed = CloseHandle(copyListFile) != 0;
        if (!closed) {
            error = GetLastError();
            LogFailedCall("close the copy list", copyListPath, error);
        }
        copyListFile = INVALID_HANDLE_VALUE;
        uint64_t length = 0;
        if (closed && !FileSizeAt(copyListPath, length)) {
            error = GetLastError();
            LogFailedCall("read the copy list's size", copyListPath, error);
        } else if (closed && length != copyListBytes.size()) {
            error = GetLastError();
            LogFailure("write the copy list", copyListPath, "the file is shorter than what was written");
        } else if (closed) {
            return;
        }
        if (!RewriteCopyListAfterFault(error))
            return;
    }
}

// The platform's copy reports the bytes done as it goes; an outside close stops a large
// file in the middle.
static DWORD CALLBACK CopyProgress(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER,
                                   DWORD, DWORD, HANDLE, HANDLE, LPVOID)
{
    if (outsideClose.load())
        return PROGRESS_CANCEL;
    currentFileShare = FileShareOf(static_cast<uint64_t>(done.QuadPart), static_cast<uint64_t>(total.QuadPart));
    return PROGRESS_CONTINUE;
}

static bool HasSize(const char *path, uint64_t expected)
{
    uint64_t size = 0;
    return FileSizeAt(path, size) && size == expected;
}

// What stands at a path before the shell's copy over it, to tell a declined replacement.
struct StandingFile {
    bool there;
    uint64_t size;
    FILETIME written;
};

static StandingFile StandingAt(const char *path)
{
    StandingFile standing = {};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExCp932(path, GetFileExInfoStandard, &data)) {
        standing.there = true;
        standing.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        standing.written = data.ftLastWriteTime;
    }
    return standing;
}

static bool SameStanding(const StandingFile &a, const StandingFile &b)
{
    return a.there == b.there && a.size == b.size && CompareFileTime(&a.written, &b.written) == 0;
}

// Over a file that is there, the shell's copy with its own question whether to replace it.
// True when the file now stands there as copied, or (`kept`) as the player chose to keep it.
static bool ReplaceWithShell(const char *sourceFile, const char *targetFile, uint64_t sourceBytes, bool &kept,
                             DWORD &error)
{
    // What is copied so far is on the list before the player is asked.
    if (!WritePendingLines())
        return false;
    currentFileShare = 0;  // the file that stands there is not this copy's progress
    const StandingFile before = StandingAt(targetFile);
    bool aborted = false;
    const int result = ShellCopy(sourceFile, targetFile, FOF_SILENT, &aborted);
    if (result == 0 && HasSize(targetFile, sourceBytes))
        return true;
    // "No" (or Cancel) at the question leaves the file that was there as it was.
    kept = (result == 0 || aborted) && SameStanding(before, StandingAt(targetFile));
    if (kept)
        return true;
    error = static_cast<DWORD>(result);
    char detail[64];
    snprintf(detail, sizeof detail, "the shell's file operation gave %d", result);
    LogFailure("replace", targetFile, detail);
    return false;
}

// Copies one file, asking the player after a fault. False when the run stops here.
static bool CopyOneFile(const char *sourceFolder, const char *target, const FoundEntry &entry,
                        const char *item)
{
    // Each path must leave room for the second zero byte that ends the shell's path lists.
    char targetFile[pathBufferSize];
    char sourceFile[pathBufferSize];
    if (!FormatShellPath(targetFile, "%s\\%s", target, entry.name) ||
        !JoinShellPath(sourceFile, sourceFolder, entry.name))
        return true;
    const uint64_t sourceBytes = entry.size;

    // A file that was there before is not this run's to take back, even once replaced.
    bool wasThere = false;
    bool kept = false;
    for (;;) {
        SetCurrentFile(targetFile, sourceBytes);
        DWORD error = 0;
        // A file that is not there is the platform's copy, which never replaces one; over
        // one that is there after all the shell copies, and its question belongs to it.
        bool copied = CopyFileExCp932(sourceFile, targetFile, CopyProgress, nullptr, nullptr,
                                      COPY_FILE_FAIL_IF_EXISTS) != 0;
        bool overExisting = !copied && GetLastError() == ERROR_FILE_EXISTS;
        if (!copied)
            error = GetLastError();
        // A file that is there is no failure: it is copied over below.
        if (!copied && !overExisting)
            LogFailedCall("copy", sourceFile, error, targetFile);
        // A file that an unfinished run of this installation left is its own: the platform
        // copies over it, without the shell's question.
        if (overExisting && IsUnfinishedRunsFile(targetFile, sourceFile, sourceBytes)) {
            SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL);
            overExisting = false;
            copied = CopyFileExCp932(sourceFile, targetFile, CopyProgress, nullptr, nullptr, 0) != 0;
            if (!copied) {
                error = GetLastError();
                LogFailedCall("copy over an unfinished run's file", sourceFile, error, targetFile);
            }
        }
        wasThere = wasThere || overExisting;
        if (overExisting)
            copied = ReplaceWithShell(sourceFile, targetFile, sourceBytes, kept, error);
        else if (copied && !HasSize(targetFile, sourceBytes)) {
            copied = false;  // a short copy reported as done (a read error under Wine)
            LogFailure("copy", targetFile, "the copy reported success but the target is short");
        }
        if (copied)
            break;
        if (copyStopped)
            return false;
        // What this attempt made of the file goes before anything else happens.
        if (!overExisting && !wasThere) {
            SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL);
            DeleteFileCp932(targetFile);  // fails, harmlessly, where nothing was made
        }
        if (outsideClose.load())
            return false;
        const CopyFault fault = DiagnoseCopyFailure(sourceFile, targetFile, sourceBytes, error);
        if (!AskRetryAfterFault(item, fault, false)) {
            copyStopped = true;
            return false;
        }
    }
    // A file the player kept at the shell's question is the player's: it is neither changed
    // nor listed, so no uninstall deletes it.
    filesDone.fetch_add(1);
    if (kept)
        return true;
    if (!wasThere)
        NoteMadeFile(targetFile);
    // Files from the disc lose their read-only attribute.
    SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL);

    unsigned char line[600];
    AddCopyListLine(line, EncodeCopyListLine(targetFile, line, sizeof line));
    return !copyStopped;
}

// Makes the target folder, or finds it there. False when the run stops here.
static bool MakeTargetFolder(const char *targetFolder, const char *item)
{
    for (;;) {
        SetCurrentFile("");
        if (CreateDirectoryCp932(targetFolder, nullptr)) {
            NoteMadeFolder(targetFolder);
            return true;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS && PathExists(targetFolder, true))
            return true;  // a folder that was there is not this run's
        LogFailedCall("create folder", targetFolder, error);
        if (!AskRetryAfterFault(item, DiagnoseWriteFailure(targetFolder, 0, error), false)) {
            copyStopped = true;
            return false;
        }
    }
}

// The entries of a source folder, asking the player while it cannot be listed. False when
// the run stops here.
static bool ListSourceFolder(const char *source, const char *shownName, std::vector<FoundEntry> &entries)
{
    for (;;) {
        DWORD error = 0;
        if (ListFolderEntries(source, searchPatternSize, entries, error))
            return true;
        LogFailedCall("list folder", source, error);
        if (outsideClose.load())
            return false;
        if (!AskRetryAfterFault(shownName, DiagnoseListFailure(error), false)) {
            copyStopped = true;
            return false;
        }
    }
}

void CopyTree(const char *source, const char *target, const char *itemPath)
{
    std::vector<FoundEntry> entries;
    if (!ListSourceFolder(source, itemPath ? itemPath : source, entries))
        return;
    for (const FoundEntry &entry : entries) {
        // After an outside close or a cancelled fault the walk stops before its next item.
        if (RunStops())
            return;
        const char *name = entry.name;
        const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(name) : IsSkippedFileName(name))
            continue;
        char item[pathBufferSize];
        if (!FormatItemPath(itemPath, name, item, sizeof item) || !IncludeInInstall(item, chosenInstallType == installTypeMinimum))
            continue;
        if (!isFolder) {
            CopyOneFile(source, target, entry, item);
            continue;
        }
        // A refused folder is never entered; one whose paths do not fit is left out whole.
        char targetFolder[pathBufferSize];
        char sourceFolder[pathBufferSize];
        if (!FormatFitting(targetFolder, "%s\\%s", target, name) ||
            !JoinPath(sourceFolder, source, name))
            continue;
        if (MakeTargetFolder(targetFolder, item))
            CopyTree(sourceFolder, targetFolder, item);
    }
}

unsigned __stdcall CopyWorker(void *ticketPointer)
{
    // The shell's file operation wants COM on this thread (left initialised to the end).
    CoInitialize(nullptr);
    WorkerTicket *ticket = static_cast<WorkerTicket *>(ticketPointer);
    filesDone = 0;
    copyStopped = false;
    copyListBroken = false;
    SetCurrentFile("");
    copyListBytes.clear();
    ClearPendingLines(pendingLines);
    copyListFile = INVALID_HANDLE_VALUE;
    stateCopyListFile = INVALID_HANDLE_VALUE;

    // Without a copy list nothing is copied: an uninstall could never find the files.
    char folder[pathBufferSize];
    if (!FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) ||
        !FormatRecordFilePath(copyListPath, sizeof copyListPath, folder, copyListName) ||
        !StateFilePath(stateCopyListPath, sizeof stateCopyListPath, copyListName))
        copyStopped = true;
    copyListShownName = PathBelowFolder(copyListPath, folder);
    if (!copyStopped && OpenCopyList())
        CopyTree(ticket->sourceFolder, ticket->folder, nullptr);

    // Only a walk that copied every file of its type ends the list.
    unsigned char end[16];
    if (!RunStops())
        AddCopyListLine(end, EncodeCopyListEnd(end, sizeof end));
    // A run that stopped still lists what it copied, for a file that its take-back could
    // not remove; a list whose write failed is not asked about again.
    WritePendingLines();
    CloseCopyList();
    ticket->done = 1;
    return 0;
}

void BitmapCopyRound()
{
    // The rounds work in the state folder, which only administrators write: a link there
    // cannot lead them out, and a stop leaves their copy where the state folder's removal
    // takes it. Without a trusted state folder there is no round.
    DWORD error = ERROR_SUCCESS;
    char folder[pathBufferSize];
    char source[pathBufferSize];
    char into[pathBufferSize];
    char copied[pathBufferSize];
    if (CheckStateFolder(error) != stateFolderTrusted || !StateFolderOfGame(folder, sizeof folder) ||
        !JoinShellPath(source, config.sourceDir, "Install_1.bmp") || !FormatShellPath(into, "%s", folder) ||
        !JoinPath(copied, folder, "Install_1.bmp"))
        return;
    // A copy that a stop left there is a round's own: it goes before the next.
    SetFileAttributesCp932(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileCp932(copied);
    ShellCopy(source, into, FOF_NOERRORUI | FOF_SILENT);  // a round that fails leaves nothing
    SetFileAttributesCp932(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileCp932(copied);
}
