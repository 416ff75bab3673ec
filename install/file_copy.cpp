#include "install/file_copy.h"

#include <windows.h>
#include <shellapi.h>
#include <stdio.h>

#include "common/file_probes.h"
#include "common/progress_core.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/shell_files.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "platform/wide_files.h"
#include "install/copy_faults.h"
#include "install/copy_list_writer.h"
#include "install/copy_stop.h"
#include "install/run_rollback.h"
#include "install/unfinished_install.h"

// The platform's copy reports the bytes done as it goes; an outside close stops a large
// file in the middle.
static DWORD CALLBACK CopyProgress(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD,
                                   HANDLE, HANDLE, LPVOID)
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

// How one attempt at copying a file ended.
enum AttemptEnd {
    attemptCopied,       // the file stands there as copied
    attemptKept,         // a file stood there and the player kept it at the shell's question
    attemptTargetThere,  // a file stands there, which the platform's copy never replaces
    attemptFailed,
};
struct CopyAttempt {
    AttemptEnd end;
    DWORD error;  // of a failed attempt: the platform's, 0 for a short copy reported as done
};

// A copy the platform reported done: a short target is a read error under Wine.
static CopyAttempt CheckedCopy(const char *targetFile, uint64_t sourceBytes)
{
    if (HasSize(targetFile, sourceBytes))
        return CopyAttempt{attemptCopied, ERROR_SUCCESS};
    LogFailure("copy", targetFile, "the copy reported success but the target is short");
    return CopyAttempt{attemptFailed, ERROR_SUCCESS};
}

// The platform's copy, which never replaces a file that is there.
static CopyAttempt CopyWhereNoFileStands(const char *sourceFile, const char *targetFile, uint64_t sourceBytes)
{
    if (CopyFileExCp932(sourceFile, targetFile, CopyProgress, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS))
        return CheckedCopy(targetFile, sourceBytes);
    const DWORD error = GetLastError();
    // A file that is there is no failure: it is copied over next.
    if (error == ERROR_FILE_EXISTS)
        return CopyAttempt{attemptTargetThere, error};
    LogFailedCall("copy", sourceFile, error, targetFile);
    return CopyAttempt{attemptFailed, error};
}

// A file that an unfinished run of this installation left is its own: the platform copies
// over it, without the shell's question.
static CopyAttempt CopyOverUnfinishedRunsFile(const char *sourceFile, const char *targetFile, uint64_t sourceBytes)
{
    SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL);
    if (CopyFileExCp932(sourceFile, targetFile, CopyProgress, nullptr, nullptr, 0))
        return CheckedCopy(targetFile, sourceBytes);
    const DWORD error = GetLastError();
    LogFailedCall("copy over an unfinished run's file", sourceFile, error, targetFile);
    return CopyAttempt{attemptFailed, error};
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

// Over a file that is there, the shell's copy with its own question whether to replace it:
// copied, or kept as the player chose.
static CopyAttempt ReplaceWithShell(const char *sourceFile, const char *targetFile, uint64_t sourceBytes)
{
    // What is copied so far is on the list before the player is asked; a list that cannot be
    // written has stopped the run.
    if (!WritePendingCopyLines())
        return CopyAttempt{attemptFailed, ERROR_FILE_EXISTS};
    currentFileShare = 0;  // the file that stands there is not this copy's progress
    const StandingFile before = StandingAt(targetFile);
    bool aborted = false;
    const int result = ShellCopy(sourceFile, targetFile, FOF_SILENT, &aborted);
    if (result == 0 && HasSize(targetFile, sourceBytes))
        return CopyAttempt{attemptCopied, ERROR_SUCCESS};
    // "No" (or Cancel) at the question leaves the file that was there as it was.
    if ((result == 0 || aborted) && SameStanding(before, StandingAt(targetFile)))
        return CopyAttempt{attemptKept, ERROR_SUCCESS};
    char detail[64];
    snprintf(detail, sizeof detail, "the shell's file operation gave %d", result);
    LogFailure("replace", targetFile, detail);
    return CopyAttempt{attemptFailed, static_cast<DWORD>(result)};
}

// After the file is copied: it is this run's to take back unless it was there before, and
// files from the disc lose their read-only attribute.
static void KeepCopiedFile(const char *targetFile, bool wasThere)
{
    if (!wasThere)
        NoteMadeFile(targetFile);
    if (!SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL))
        LogFailedCall("clear the attributes", targetFile, GetLastError());
    ListCopiedFile(targetFile);
}

bool CopyOneFile(const char *sourceFolder, const char *target, const FoundEntry &entry, const char *item)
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
    CopyAttempt attempt = {};
    for (;;) {
        SetCurrentFile(targetFile, sourceBytes);
        // A file that is not there is the platform's copy; over one that is there after all
        // the shell copies, and its question belongs to it.
        attempt = CopyWhereNoFileStands(sourceFile, targetFile, sourceBytes);
        if (attempt.end == attemptTargetThere && IsUnfinishedRunsFile(targetFile, sourceFile, sourceBytes)) {
            attempt = CopyOverUnfinishedRunsFile(sourceFile, targetFile, sourceBytes);
        } else if (attempt.end == attemptTargetThere) {
            wasThere = true;
            attempt = ReplaceWithShell(sourceFile, targetFile, sourceBytes);
        }
        if (attempt.end != attemptFailed)
            break;
        if (copyStopped)
            return false;
        // What this attempt made of the file goes before anything else happens.
        if (!wasThere) {
            SetFileAttributesCp932(targetFile, FILE_ATTRIBUTE_NORMAL);
            DeleteFileCp932(targetFile);  // fails, harmlessly, where nothing was made
        }
        if (outsideClose.load())
            return false;
        const CopyFault fault = DiagnoseCopyFailure(sourceFile, targetFile, sourceBytes, attempt.error);
        if (!AskRetryAfterFault(item, fault, false)) {
            copyStopped = true;
            return false;
        }
    }
    filesDone.fetch_add(1);
    // A file the player kept at the shell's question is the player's: it is neither changed
    // nor listed, so no uninstall deletes it.
    if (attempt.end == attemptKept)
        return true;
    KeepCopiedFile(targetFile, wasThere);
    return !copyStopped;
}
