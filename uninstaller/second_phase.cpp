#include "uninstaller/second_phase.h"

#include <windows.h>

static HANDLE AsHandle(uintptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

bool ReadPhaseArguments(PhaseArguments &arguments, bool &holdsOwnFile)
{
    holdsOwnFile = false;
    if (!ParsePhaseArguments(GetCommandLineA(), arguments))
        return false;
    if (!arguments.secondPhase) {
        const DWORD length = GetModuleFileNameA(nullptr, arguments.programPath, sizeof arguments.programPath);
        return length > 0 && length < sizeof arguments.programPath;
    }
    DWORD flags = 0;
    holdsOwnFile = arguments.ownFile != 0 && GetHandleInformation(AsHandle(arguments.ownFile), &flags);
    // The first process ends as soon as it has started this one; its program file is then
    // free to be deleted.
    HANDLE first = AsHandle(arguments.firstProcess);
    if (first != nullptr && GetHandleInformation(first, &flags)) {
        WaitForSingleObject(first, 60000);
        CloseHandle(first);
    }
    return true;
}

bool StartSecondPhase(const char *programPath)
{
    char tempFolder[MAX_PATH];
    char copyPath[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof tempFolder, tempFolder);
    if (length == 0 || length >= sizeof tempFolder || !GetTempFileNameA(tempFolder, "un1", 0, copyPath))
        return false;
    if (!CopyFileA(programPath, copyPath, FALSE)) {
        DeleteFileA(copyPath);
        return false;
    }
    // Opened for deletion on close and handed down: the copy's file goes when the last
    // handle to it closes, that is when the copy ends.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE ownFile = CreateFileA(copyPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited,
                                 OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (ownFile == INVALID_HANDLE_VALUE) {
        DeleteFileA(copyPath);
        return false;
    }
    HANDLE self = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE,
                    TRUE, 0);
    char command[1200];
    bool started = false;
    if (FormatSecondPhaseCommand(command, sizeof command, copyPath, reinterpret_cast<uintptr_t>(self),
                                 reinterpret_cast<uintptr_t>(ownFile), programPath)) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // The copy works in the temp folder: a working folder inside the installation
        // would keep that folder from being removed.
        started = CreateProcessA(copyPath, command, nullptr, nullptr, TRUE, 0, nullptr, tempFolder, &startup,
                                 &process) != 0;
        if (started) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (self != nullptr)
        CloseHandle(self);
    CloseHandle(ownFile);  // without a copy running, this deletes the file
    return started;
}

void RemoveOwnFileAtRestart()
{
    char own[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, own, sizeof own);
    if (length > 0 && length < sizeof own)
        MoveFileExA(own, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}
