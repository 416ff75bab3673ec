#include "install/copy_engine.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "config/install_config.h"
#include "config/script_core.h"
#include "install/copy_core.h"
#include "install/format_core.h"
#include "install/install_paths.h"
#include "launcher/run_state.h"

// The target path of the file being copied; the dialog's timer reads it while the worker
// rewrites it, so both sides go through the lock.
static char currentFile[512];

static CRITICAL_SECTION *CurrentFileLock()
{
    static CRITICAL_SECTION section;
    static const bool ready = (InitializeCriticalSection(&section), true);
    (void)ready;
    return &section;
}

void SetCurrentFile(const char *path)
{
    EnterCriticalSection(CurrentFileLock());
    memset(currentFile, 0, sizeof currentFile);
    snprintf(currentFile, sizeof currentFile, "%s", path);
    LeaveCriticalSection(CurrentFileLock());
}

void GetCurrentFile(char *out, size_t size)
{
    if (size == 0)
        return;
    EnterCriticalSection(CurrentFileLock());
    memset(out, 0, size);
    snprintf(out, size, "%s", currentFile);
    LeaveCriticalSection(CurrentFileLock());
}

// The copy list, open while the worker runs.
static HANDLE copyListFile = INVALID_HANDLE_VALUE;

static void WriteCopyListBytes(const unsigned char *bytes, size_t count)
{
    if (copyListFile == INVALID_HANDLE_VALUE || count == 0)
        return;
    DWORD written = 0;
    WriteFile(copyListFile, bytes, static_cast<DWORD>(count), &written, nullptr);
}

// One file through the shell's copy, with the shell's own questions and messages.
static void CopyOneFile(const char *sourceFolder, const char *target, const char *name)
{
    // Each path is followed by the second zero byte that ends the shell's path lists.
    char targetFile[512];
    char sourceFile[512];
    if (!FormatShellPath(targetFile, sizeof targetFile, "%s\\%s", target, name))
        return;
    memset(sourceFile, 0, sizeof sourceFile);
    if (!JoinPath(sourceFile, sizeof sourceFile - 1, sourceFolder, name))
        return;

    SetCurrentFile(targetFile);
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_COPY;
    operation.pFrom = sourceFile;
    operation.pTo = targetFile;
    operation.fFlags = FOF_SILENT;
    SHFileOperationA(&operation);
    // Files from the disc lose their read-only attribute.
    SetFileAttributesA(targetFile, FILE_ATTRIBUTE_NORMAL);
    filesDone.fetch_add(1);

    unsigned char line[600];
    WriteCopyListBytes(line, EncodeCopyListLine(targetFile, line, sizeof line));
}

void CopyTree(const char *source, const char *target, const char *itemPath)
{
    char pattern[searchPatternSize];
    if (!FormatSearchPattern(source, pattern, sizeof pattern))
        return;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const char *name = entry.cFileName;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(name) : IsSkippedFileName(name))
            continue;
        char item[512];
        if (!FormatItemPath(itemPath, name, item, sizeof item) || !IncludeInInstall(item))
            continue;
        if (!isFolder) {
            CopyOneFile(source, target, name);
            continue;
        }
        // A refused folder is never entered; one whose paths do not fit is left out whole.
        char targetFolder[512];
        char sourceFolder[512];
        if (!FormatFitting(targetFolder, sizeof targetFolder, "%s\\%s", target, name) ||
            !JoinPath(sourceFolder, sizeof sourceFolder, source, name))
            continue;
        SetCurrentFile("");
        CreateDirectoryA(targetFolder, nullptr);
        CopyTree(sourceFolder, targetFolder, item);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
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
    if (FormatInstallFolder(folder, sizeof folder) &&
        FormatFitting(listPath, sizeof listPath, "%s\\an\\CP_Data.suk", folder)) {
        // An earlier installation's copy list is hidden, and the platform refuses to create
        // a file anew over a hidden one with normal attributes: unhide it first, so that a
        // new installation never keeps a stale list.
        SetFileAttributesA(listPath, FILE_ATTRIBUTE_NORMAL);
        copyListFile = CreateFileA(listPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    CopyTree(ticket->sourceFolder, ticket->folder, nullptr);

    unsigned char end[16];
    WriteCopyListBytes(end, EncodeCopyListEnd(end, sizeof end));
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
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_COPY;
    operation.pFrom = source;
    operation.pTo = into;
    operation.fFlags = FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&operation);
    SetFileAttributesA(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(copied);
}
