#include "install/copy_engine.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/run_state.h"
#include "common/shell_files.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "install/copy_core.h"
#include "install/run_rollback.h"

// The copy list, open while the worker runs.
static HANDLE copyListFile = INVALID_HANDLE_VALUE;

// Its lines are written a few at a time (see PendingCopyLines for the bounds).
static PendingCopyLines pendingLines;

static void WriteCopyListBytes(const unsigned char *bytes, size_t count)
{
    if (copyListFile == INVALID_HANDLE_VALUE || count == 0)
        return;
    DWORD written = 0;
    WriteFile(copyListFile, bytes, static_cast<DWORD>(count), &written, nullptr);
}

static void WritePendingLines()
{
    WriteCopyListBytes(pendingLines.bytes, pendingLines.used);
    ClearPendingLines(pendingLines);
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

// One file through the shell's copy, with the shell's own questions and messages.
static void CopyOneFile(const char *sourceFolder, const char *target, const char *name, bool targetIsNew)
{
    // Each path must leave room for the second zero byte that ends the shell's path lists.
    char targetFile[512];
    char sourceFile[512];
    if (!FormatShellPath(targetFile, sizeof targetFile, "%s\\%s", target, name))
        return;
    memset(sourceFile, 0, sizeof sourceFile);
    if (!JoinPath(sourceFile, sizeof sourceFile - 1, sourceFolder, name))
        return;

    SetCurrentFile(targetFile);
    // A file that was there before is not this run's to take back, even once replaced. In
    // a folder this run made there was none: the platform's look-up of a missing name
    // reads the whole folder, so it is not asked there.
    const bool existed = !targetIsNew && GetFileAttributesA(targetFile) != INVALID_FILE_ATTRIBUTES;
    // Over a file that is there the shell may ask whether to replace it: what is copied
    // so far is on the list before the user is asked.
    if (existed)
        WritePendingLines();
    ShellCopy(sourceFile, targetFile, FOF_SILENT);
    if (!existed && GetFileAttributesA(targetFile) != INVALID_FILE_ATTRIBUTES)
        NoteMadeFile(targetFile);
    // Files from the disc lose their read-only attribute.
    SetFileAttributesA(targetFile, FILE_ATTRIBUTE_NORMAL);
    filesDone.fetch_add(1);

    unsigned char line[600];
    AddCopyListLine(line, EncodeCopyListLine(targetFile, line, sizeof line));
}

void CopyTree(const char *source, const char *target, const char *itemPath, bool targetIsNew)
{
    ForEachFolderEntry(source, searchPatternSize, [=](const WIN32_FIND_DATAA &entry) {
        // After an outside close the walk stops before its next file or folder.
        if (outsideClose.load())
            return false;
        const char *name = entry.cFileName;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(name) : IsSkippedFileName(name))
            return true;
        char item[512];
        if (!FormatItemPath(itemPath, name, item, sizeof item) || !IncludeInInstall(item, minimumInstall != 0))
            return true;
        if (!isFolder) {
            CopyOneFile(source, target, name, targetIsNew);
            return true;
        }
        // A refused folder is never entered; one whose paths do not fit is left out whole.
        char targetFolder[512];
        char sourceFolder[512];
        if (!FormatFitting(targetFolder, sizeof targetFolder, "%s\\%s", target, name) ||
            !JoinPath(sourceFolder, sizeof sourceFolder, source, name))
            return true;
        SetCurrentFile("");
        const bool made = CreateDirectoryA(targetFolder, nullptr) != 0;  // fails for a folder that was there
        if (made)
            NoteMadeFolder(targetFolder);
        CopyTree(sourceFolder, targetFolder, item, made);
        return true;
    });
}

unsigned __stdcall CopyWorker(void *ticketPointer)
{
    // The shell's file operation wants COM on this thread (left initialised to the end).
    CoInitialize(nullptr);
    WorkerTicket *ticket = static_cast<WorkerTicket *>(ticketPointer);
    filesDone = 0;
    SetCurrentFile("");

    char listPath[512];
    char folder[512];
    copyListFile = INVALID_HANDLE_VALUE;
    ClearPendingLines(pendingLines);
    if (FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) &&
        FormatRecordFilePath(listPath, sizeof listPath, folder, copyListName)) {
        // An earlier installation's copy list is hidden, and the platform refuses to create
        // a file anew over a hidden one with normal attributes: unhide it first, so that a
        // new installation never keeps a stale list.
        SetFileAttributesA(listPath, FILE_ATTRIBUTE_NORMAL);
        const bool existed = GetFileAttributesA(listPath) != INVALID_FILE_ATTRIBUTES;
        copyListFile = CreateFileA(listPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!existed && copyListFile != INVALID_HANDLE_VALUE)
            NoteMadeFile(listPath);
    }

    CopyTree(ticket->sourceFolder, ticket->folder, nullptr);

    // A walk that an outside close stopped did not copy the whole tree: no end line.
    unsigned char end[16];
    if (!outsideClose.load())
        AddCopyListLine(end, EncodeCopyListEnd(end, sizeof end));
    WritePendingLines();
    if (copyListFile != INVALID_HANDLE_VALUE)
        CloseHandle(copyListFile);
    copyListFile = INVALID_HANDLE_VALUE;
    ticket->done = 1;
    return 0;
}

void BitmapCopyRound()
{
    char source[512];
    char into[512];
    char copied[512];
    memset(source, 0, sizeof source);
    if (!JoinPath(source, sizeof source - 1, config.sourceDir, "Install_1.bmp") ||
        !FormatShellPath(into, sizeof into, "%s", config.installRoot) ||
        !JoinPath(copied, sizeof copied, config.installRoot, "Install_1.bmp"))
        return;
    // A file of that name that is already there is not this round's: it is neither
    // replaced nor deleted (with an empty game folder the game's own may stand there).
    if (AnyFileMatches(copied))
        return;
    ShellCopy(source, into, FOF_NOERRORUI | FOF_SILENT);
    SetFileAttributesA(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(copied);
}
