#include "tools/standins/standin_log.h"

#include <windows.h>
#include <stdio.h>

void RecordStart(const char *name)
{
    char logPath[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("STANDIN_LOG", logPath, sizeof logPath);
    if (length == 0 || length >= sizeof logPath)
        return;

    char modulePath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    char line[4096] = {};
    int count = snprintf(line, sizeof line, "%s\t%s\t%s\t%08lx\t%lu\t%u\t%s\r\n", name, modulePath, folder,
                         startup.dwFlags, startup.dwFillAttribute, startup.wShowWindow, GetCommandLineA());
    if (count < 0 || count >= static_cast<int>(sizeof line))
        return;

    // Several stand-ins may start at once: each line goes out in one appending write, and
    // a file that another one holds open is tried again for a while.
    for (int attempt = 0; attempt < 100; ++attempt) {
        HANDLE file = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, line, static_cast<DWORD>(count), &written, nullptr);
            CloseHandle(file);
            return;
        }
        Sleep(20);
    }
}
