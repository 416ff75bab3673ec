#include "uninstaller/second_phase.h"

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/file_compare.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "uninstaller/game_run_refusal.h"
#include "uninstaller/hand_over.h"
#include "uninstaller/hand_over_core.h"
#include "uninstaller/hand_over_log.h"

// How long the copy waits for the first process to end: it ends as soon as it has started
// the copy.
enum { firstProcessWaitMs = 60000 };

// The copy's hold on its own folder, from its start to its end.
static HANDLE ownFolder = INVALID_HANDLE_VALUE;

static HANDLE AsHandle(uintptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

// True when both handles are open on one file: the same volume and file index.
static bool SameFile(HANDLE first, HANDLE second)
{
    BY_HANDLE_FILE_INFORMATION one = {};
    BY_HANDLE_FILE_INFORMATION other = {};
    return GetFileInformationByHandle(first, &one) && GetFileInformationByHandle(second, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}

// True when `handle` is open on the file at `path`. The file is opened for its attributes
// only, which no share mode refuses.
static bool HoldsFileAt(HANDLE handle, const char *path)
{
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    HANDLE file = CreateFileCp932(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool same = SameFile(handle, file);
    CloseHandle(file);
    return same;
}

// True when `handle` is a process other than this one.
static bool IsOtherProcess(HANDLE handle)
{
    const DWORD id = GetProcessId(handle);
    return id != 0 && id != GetCurrentProcessId();
}

// The second phase is this program's only when it runs as the copy in a hand-over folder
// and its handles are what the first process hands down: the installed program itself, a
// copy elsewhere, or numbers that name something else, take nothing from the command line.
// Then it takes its folder over (the first process held it until the copy was started).
static bool IsHandedOver(const PhaseArguments &arguments)
{
    char own[MAX_PATH];
    char temp[MAX_PATH];
    char folder[MAX_PATH];
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameCp932(nullptr, own, sizeof own);
    if (length == 0 || length >= sizeof own || !WindowsTempFolder(temp, sizeof temp) ||
        !IsHandOverCopyPath(own, temp) || !HoldsFileAt(AsHandle(arguments.ownFile), own) ||
        !IsOtherProcess(AsHandle(arguments.firstProcess)))
        return false;
    if (SplitAtLastBackslash(own, folder, sizeof folder, name, sizeof name))
        ownFolder = TakeOverHandOverFolder(folder);
    return true;
}

bool ReadPhaseArguments(PhaseArguments &arguments)
{
    // A command line that CP932 cannot hold is none that the first process wrote.
    std::string commandLine;
    if (Cp932FromWide(GetCommandLineW(), commandLine) != TextConversion::Done) {
        arguments = PhaseArguments{};
        return false;
    }
    if (!ParsePhaseArguments(commandLine.c_str(), arguments))
        return false;
    if (!arguments.secondPhase) {
        const DWORD length = GetModuleFileNameCp932(nullptr, arguments.programPath, sizeof arguments.programPath);
        return length > 0 && length < sizeof arguments.programPath;
    }
    if (!IsHandedOver(arguments))
        return false;
    // The first process's program file is free to be deleted once it has ended.
    HANDLE first = AsHandle(arguments.firstProcess);
    const DWORD waited = WaitForSingleObject(first, firstProcessWaitMs);
    if (waited != WAIT_OBJECT_0)
        NoteHandOverFailedCall("wait for the first process to end", arguments.programPath,
                               waited == WAIT_TIMEOUT ? DWORD{ERROR_TIMEOUT} : GetLastError());
    CloseHandle(first);
    return true;
}

// True when both files hold the same bytes, read from their start.
static bool SameBytes(HANDLE first, HANDLE second)
{
    LARGE_INTEGER firstSize = {};
    LARGE_INTEGER secondSize = {};
    if (!GetFileSizeEx(first, &firstSize) || !GetFileSizeEx(second, &secondSize) ||
        firstSize.QuadPart != secondSize.QuadPart)
        return false;
    return SameNextBytes(first, second, static_cast<uint64_t>(firstSize.QuadPart));
}

// Starts the copy at `copyPath`, whose file `copy` holds, handing down this process and the
// copy's file.
static bool StartCopy(const char *copyPath, HANDLE copy, const char *programPath)
{
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        NoteHandOverFailedCall("find the system folder", "", length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    std::wstring wideCopyPath;
    if (WideFromCp932(copyPath, wideCopyPath) != TextConversion::Done) {
        NoteHandOverFailedCall("convert a path", copyPath, ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0)) {
        NoteHandOverFailedCall("hand down this process", programPath, GetLastError());
        return false;
    }
    char command[1200];
    std::wstring wideCommand;
    bool started = false;
    if (!FormatSecondPhaseCommand(command, sizeof command, copyPath, reinterpret_cast<uintptr_t>(self),
                                  reinterpret_cast<uintptr_t>(copy), programPath) ||
        WideFromCp932(command, wideCommand) != TextConversion::Done) {
        NoteHandOverFailure("make the copy's command line", copyPath, "it does not fit, or is no CP932 text");
    } else {
        // CreateProcessW may write to the command line it is given.
        std::vector<wchar_t> writable(wideCommand.begin(), wideCommand.end());
        writable.push_back(L'\0');
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // The copy works in the system folder: one inside the installation would keep that
        // folder from being removed, and its own would keep the hand-over folder.
        started = CreateProcessW(wideCopyPath.c_str(), writable.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 systemFolder, &startup, &process) != 0;
        if (started) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            NoteHandOverFailedCall("start the copy", copyPath, GetLastError());
        }
    }
    CloseHandle(self);
    return started;
}

// Copies the program at `programPath` to `copyPath` and starts the copy. This program's file
// is held unwritable while it is copied; the copy is then opened so that no one can rename,
// replace or write it (no sharing of its deletion or writing), compared byte for byte with
// this program, and started from that state: what runs is what was compared. Opened for
// deletion on close and handed down, the copy's file goes when the copy ends.
static bool CopyAndStart(const char *programPath, const char *copyPath)
{
    HANDLE source = CreateFileCp932(programPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) {
        NoteHandOverFailedCall("open", programPath, GetLastError());
        return false;
    }
    bool started = false;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (!CopyFileCp932(programPath, copyPath, TRUE)) {
        NoteHandOverFailedCall("copy", programPath, GetLastError(), copyPath);
    } else {
        copy = CreateFileCp932(copyPath, GENERIC_READ | DELETE, FILE_SHARE_READ, &inherited, OPEN_EXISTING,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (copy == INVALID_HANDLE_VALUE)
            NoteHandOverFailedCall("open", copyPath, GetLastError());
    }
    if (copy != INVALID_HANDLE_VALUE) {
        // The process has the file mapped once CreateProcess returns, and its own handle.
        const bool same = SameBytes(source, copy);
        if (!same)
            NoteHandOverFailure("compare the copy with the program", copyPath, "not the same bytes");
        started = same && StartCopy(copyPath, copy, programPath);
        CloseHandle(copy);  // without a copy running, this deletes the file
    } else {
        DeleteFileCp932(copyPath);  // a copy that could not be held may be there: it goes
    }
    CloseHandle(source);
    return started;
}

bool StartSecondPhase(const char *programPath)
{
    // Held from here until this process ends, once the copy has started: no install or
    // uninstall of the game begins in between.
    if (RefusedWhileAnotherGameRuns(programPath))
        return true;  // nothing to hand over, and nothing to do here
    RemoveLeftHandOverFolders();
    char folder[MAX_PATH];
    char copyPath[MAX_PATH];
    if (!MakeHandOverFolder(folder, sizeof folder))
        return false;
    // Held from its making to the copy's start: the copy's path names this folder all along.
    HANDLE held = HoldFolder(folder);
    if (held == INVALID_HANDLE_VALUE)
        NoteHandOverFailedCall("open a folder", folder, GetLastError());
    const bool named = FormatFitting(copyPath, "%s\\%s", folder, handOverCopyName);
    if (!named)
        NoteHandOverFailedCall("name the copy", folder, ERROR_FILENAME_EXCED_RANGE);
    const bool started = held != INVALID_HANDLE_VALUE && named && CopyAndStart(programPath, copyPath);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    if (!started && !RemoveDirectoryCp932(folder))
        NoteHandOverFailedCall("remove folder", folder, GetLastError());
    return started;
}

void LeaveSecondPhase(const PhaseArguments &arguments)
{
    if (arguments.secondPhase)
        LeaveHandOverFolder(AsHandle(arguments.ownFile), ownFolder);
}
