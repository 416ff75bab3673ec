#include "install/copy_list_writer.h"

#include <windows.h>

#include <string>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "config/buffer_sizes_core.h"
#include "config/path_core.h"
#include "platform/step_result.h"
#include "platform/wide_files.h"
#include "install/copy_core.h"
#include "install/copy_faults.h"
#include "install/copy_stop.h"
#include "install/run_rollback.h"

// The copy list while the worker runs: both files open, and every byte given to them so far,
// from which the whole list is written anew after a failed write.
struct CopyListWriting {
    HANDLE file;
    char path[pathBufferSize];
    // Its twin in the state folder, written with it: the list that the elevated steps trust.
    HANDLE stateFile;
    char statePath[pathBufferSize];
    const char *shownName;  // its path below the install folder, as a fault message names it
    bool broken;            // the player cancelled after a write of the list failed
    std::string bytes;
    PendingCopyLines pending;  // lines written a few at a time (see PendingCopyLines)
};
static CopyListWriting copyList = {INVALID_HANDLE_VALUE, {}, INVALID_HANDLE_VALUE, {}, "", false, {}, {}};

static StepResult WriteWhole(HANDLE file, const void *bytes, size_t count)
{
    DWORD written = 0;
    if (!WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr))
        return StepFailed("write the copy list", GetLastError());
    // A short write the platform called done gives no error of its own.
    return written == count ? StepDone() : StepFailed("write the copy list", ERROR_SUCCESS);
}

// Creates a list file anew and writes everything the list has held so far.
static StepResult CreateListFileWithItsBytes(HANDLE &file, const char *path)
{
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);  // the handle of a failed write; the file is made anew
    file = CreateFileCp932(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const StepResult created = StepFailed("create the copy list", GetLastError());
        LogFailedCall(created.operation, path, created.error);
        return created;
    }
    if (copyList.bytes.empty())
        return StepDone();
    const StepResult written = WriteWhole(file, copyList.bytes.data(), copyList.bytes.size());
    if (!written.done)
        LogFailedCall(written.operation, path, written.error);
    return written;
}

static StepResult CreateCopyListWithItsBytes()
{
    const StepResult created = CreateListFileWithItsBytes(copyList.file, copyList.path);
    return created.done ? CreateListFileWithItsBytes(copyList.stateFile, copyList.statePath) : created;
}

// After a failed write of the list (`error`: the failed call's, 0 where none failed): the
// player's answer, and on Retry the whole list written again, until it is written or the run
// stops.
static bool RewriteCopyListAfterFault(DWORD error)
{
    for (;;) {
        const CopyFault fault = DiagnoseWriteFailure(copyList.path, copyList.bytes.size(), error);
        // A run the player has already stopped does not ask again.
        if (copyStopped || !AskRetryAfterFault(copyList.shownName, fault, true)) {
            copyStopped = true;
            copyList.broken = true;
            return false;
        }
        const StepResult created = CreateCopyListWithItsBytes();
        if (created.done)
            return true;
        error = created.error;
    }
}

static bool WriteCopyListBytes(const unsigned char *bytes, size_t count)
{
    if (count == 0 || copyList.broken)
        return !copyList.broken;
    copyList.bytes.append(reinterpret_cast<const char *>(bytes), count);
    if (copyList.file == INVALID_HANDLE_VALUE || copyList.stateFile == INVALID_HANDLE_VALUE)
        return RewriteCopyListAfterFault(ERROR_SUCCESS);
    StepResult written = WriteWhole(copyList.file, bytes, count);
    const char *path = copyList.path;
    if (written.done) {
        written = WriteWhole(copyList.stateFile, bytes, count);
        path = copyList.statePath;
    }
    if (written.done)
        return true;
    LogFailedCall(written.operation, path, written.error);
    return RewriteCopyListAfterFault(written.error);
}

bool WritePendingCopyLines()
{
    const bool written = WriteCopyListBytes(copyList.pending.bytes, copyList.pending.used);
    ClearPendingLines(copyList.pending);
    return written;
}

static void AddCopyListLine(const unsigned char *line, size_t length)
{
    if (length == 0)
        return;
    if (!PendingLineFits(copyList.pending, length))
        WritePendingCopyLines();
    AddPendingLine(copyList.pending, line, length, GetTickCount());
    if (PendingLinesDue(copyList.pending, GetTickCount()))
        WritePendingCopyLines();
}

void ListCopiedFile(const char *targetFile)
{
    unsigned char line[copyListLineSize];
    AddCopyListLine(line, EncodeCopyListLine(targetFile, line, sizeof line));
}

void EndCopyList()
{
    unsigned char end[16];
    AddCopyListLine(end, EncodeCopyListEnd(end, sizeof end));
}

// Creates the list, empty. An earlier installation's list is hidden, and the platform
// refuses to create a file anew over a hidden one with normal attributes: it is unhidden
// first, so that a new installation never keeps a stale list.
static bool OpenCopyList()
{
    SetFileAttributesCp932(copyList.path, FILE_ATTRIBUTE_NORMAL);  // fails where there is none
    const bool existed = GetFileAttributesCp932(copyList.path) != INVALID_FILE_ATTRIBUTES;
    const StepResult created = CreateCopyListWithItsBytes();
    const bool opened = created.done || RewriteCopyListAfterFault(created.error);
    if (opened && !existed)
        NoteMadeFile(copyList.path);
    return opened;
}

bool StartCopyList(const char *installFolder)
{
    copyList.broken = false;
    copyList.bytes.clear();
    ClearPendingLines(copyList.pending);
    copyList.file = INVALID_HANDLE_VALUE;
    copyList.stateFile = INVALID_HANDLE_VALUE;
    const bool named = FormatRecordFilePath(copyList.path, sizeof copyList.path, installFolder, copyListName) &&
                       StateFilePath(copyList.statePath, sizeof copyList.statePath, copyListName);
    copyList.shownName = PathBelowFolder(copyList.path, installFolder);
    return named && OpenCopyList();
}

// Whether a closed list file holds every byte written to it. Where it does not, `error` is
// the failed size query's, or ERROR_SUCCESS for a file that is short: no call failed there.
static bool ListFileIsWhole(const char *path, DWORD &error)
{
    uint64_t length = 0;
    if (!FileSizeAt(path, length)) {
        error = GetLastError();
        LogFailedCall("read the copy list's size", path, error);
        return false;
    }
    if (length == copyList.bytes.size())
        return true;
    error = ERROR_SUCCESS;
    LogFailure("write the copy list", path, "the file is shorter than what was written");
    return false;
}

// Flushes and closes the state folder's list, then checks it; false, with the error for the
// fault's diagnosis, on a failure.
static bool CloseStateCopyList(DWORD &error)
{
    if (copyList.stateFile == INVALID_HANDLE_VALUE)
        return true;
    bool closed = FlushFileBuffers(copyList.stateFile) != 0;
    if (!closed) {
        error = GetLastError();
        LogFailedCall("flush the copy list", copyList.statePath, error);
    }
    if (!CloseHandle(copyList.stateFile) && closed) {
        closed = false;
        error = GetLastError();
        LogFailedCall("close the copy list", copyList.statePath, error);
    }
    copyList.stateFile = INVALID_HANDLE_VALUE;
    return closed && ListFileIsWhole(copyList.statePath, error);
}

void CloseCopyList()
{
    for (;;) {
        if (copyList.file == INVALID_HANDLE_VALUE)
            return;
        DWORD error = ERROR_SUCCESS;
        if (!CloseStateCopyList(error)) {
            CloseHandle(copyList.file);
            copyList.file = INVALID_HANDLE_VALUE;
            if (!RewriteCopyListAfterFault(error))
                return;
            continue;
        }
        const bool closed = CloseHandle(copyList.file) != 0;
        if (!closed) {
            error = GetLastError();
            LogFailedCall("close the copy list", copyList.path, error);
        }
        copyList.file = INVALID_HANDLE_VALUE;
        if (closed && ListFileIsWhole(copyList.path, error))
            return;
        if (!RewriteCopyListAfterFault(error))
            return;
    }
}
