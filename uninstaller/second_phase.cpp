#include "uninstaller/second_phase.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "config/format_core.h"

// The second phase's arguments: "/second PROCESS FILE "PATH"": the first process's handle to
// wait for, the handle of this copy's own file, and the installed program's path.
static const char secondPhaseSwitch[] = "/second";

// The command line after the program's own name.
static const char *ArgumentsOf(const char *commandLine)
{
    const char *p = commandLine;
    if (*p == '"') {
        p = strchr(p + 1, '"');
        p = p ? p + 1 : commandLine + strlen(commandLine);
    } else {
        while (*p != '\0' && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

static HANDLE HandleFromText(const char *text, char **rest)
{
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(strtoul(text, rest, 10)));
}

bool ReadPhaseArguments(PhaseArguments &arguments)
{
    memset(&arguments, 0, sizeof arguments);
    const char *p = ArgumentsOf(GetCommandLineA());
    if (strncmp(p, secondPhaseSwitch, sizeof secondPhaseSwitch - 1) != 0) {
        const DWORD length = GetModuleFileNameA(nullptr, arguments.programPath, sizeof arguments.programPath);
        return length > 0 && length < sizeof arguments.programPath;
    }
    char *rest = nullptr;
    HANDLE first = HandleFromText(p + sizeof secondPhaseSwitch - 1, &rest);
    HANDLE ownFile = HandleFromText(rest, &rest);
    const char *open = strchr(rest, '"');
    const char *close = open ? strchr(open + 1, '"') : nullptr;
    if (close == nullptr ||
        !FormatFitting(arguments.programPath, sizeof arguments.programPath, "%.*s",
                       static_cast<int>(close - open - 1), open + 1))
        return false;
    arguments.secondPhase = true;
    DWORD flags = 0;
    arguments.holdsOwnFile = ownFile != nullptr && GetHandleInformation(ownFile, &flags);
    // The first process ends as soon as it has started this one; its program file is then
    // free to be deleted.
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
    if (FormatFitting(command, sizeof command, "\"%s\" %s %lu %lu \"%s\"", copyPath, secondPhaseSwitch,
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(self)),
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(ownFile)), programPath)) {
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
