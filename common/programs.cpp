#include "common/programs.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/programs_core.h"
#include "platform/run_log.h"
#include "platform/text_boundary.h"

// Every process start: the size 68, the fill-attribute flag with attribute 0, the rest 0.
static STARTUPINFOW LaunchStartupInfo()
{
    STARTUPINFOW startup = {};
    startup.cb = 68;
    startup.dwFlags = STARTF_USEFILLATTRIBUTE;
    startup.dwFillAttribute = 0;
    return startup;
}

void StartProcess(const char *program, const char *directory)
{
    std::wstring wideProgram;
    std::wstring wideDirectory;
    const wchar_t *programArgument = nullptr;
    const wchar_t *directoryArgument = nullptr;
    if (!WideArgument(program, wideProgram, programArgument) ||
        !WideArgument(directory, wideDirectory, directoryArgument)) {
        LogFailedCall("start program", program, GetLastError());
        return;
    }
    STARTUPINFOW startup = LaunchStartupInfo();
    PROCESS_INFORMATION started = {};
    // No command line of its own: the program's path is the whole line, as it always was
    // (a line given to the wide call would have to be a writable copy).
    if (CreateProcessW(programArgument, nullptr, nullptr, nullptr, FALSE, 0, nullptr, directoryArgument, &startup,
                       &started)) {
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    } else {
        LogFailedCall("start program", program, GetLastError());
    }
}

void RunProgram(const char *file, const char *directory)
{
    if (NamesExecutable(file)) {
        StartProcess(file, directory);
        return;
    }
    std::wstring wideFile;
    std::wstring wideDirectory;
    const wchar_t *fileArgument = nullptr;
    const wchar_t *directoryArgument = nullptr;
    if (!WideArgument(file, wideFile, fileArgument) || !WideArgument(directory, wideDirectory, directoryArgument)) {
        LogFailedCall("open with the shell", file, GetLastError());
        return;
    }
    // The shell's result is above 32 when the file was opened, else an error code.
    const INT_PTR opened = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", fileArgument, nullptr, directoryArgument, SW_SHOWNORMAL));
    if (opened <= 32)
        LogFailedCall("open with the shell", file, GetLastError());
}
