#include "common/programs.h"

#include <windows.h>
#include <shellapi.h>

#include "common/programs_core.h"

// Every process start: the size 68, the fill-attribute flag with attribute 0, the rest 0.
static STARTUPINFOA LaunchStartupInfo()
{
    STARTUPINFOA startup = {};
    startup.cb = 68;
    startup.dwFlags = STARTF_USEFILLATTRIBUTE;
    startup.dwFillAttribute = 0;
    return startup;
}

void StartProcess(const char *program, const char *directory)
{
    STARTUPINFOA startup = LaunchStartupInfo();
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, directory, &startup,
                       &started)) {
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
}

bool RunProgram(const char *file, const char *directory)
{
    if (NamesExecutable(file))
        StartProcess(file, directory);
    else
        ShellExecuteA(nullptr, "open", file, nullptr, directory, SW_SHOWNORMAL);
    return true;
}
