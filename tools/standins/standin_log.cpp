#include "tools/standins/standin_log.h"

#include "tests/bench/process_list.h"

#include <windows.h>
#include <stdio.h>

// The log's path: STANDIN_LOG of the environment, or, for a program that a process of its
// own environment started (the desktop shell), the bench's registry value of the same name.
static bool LogPath(wchar_t (&path)[MAX_PATH])
{
    DWORD length = GetEnvironmentVariableW(L"STANDIN_LOG", path, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return true;
    DWORD size = sizeof path;
    return RegGetValueW(HKEY_CURRENT_USER, L"Software\\BrimvaleBench", L"STANDIN_LOG", RRF_RT_REG_SZ, nullptr, path,
                        &size) == ERROR_SUCCESS &&
           path[0];
}

// What the platform gave as UTF-16, in CP932 as the bench reads the log; a character that
// CP932 cannot hold becomes '?'.
static void Cp932(const wchar_t *text, char *out, int outBytes)
{
    if (WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text, -1, out, outBytes, "?", nullptr) == 0)
        out[0] = '\0';
}

// The id of the process that started this one (0 when the system does not say). The
// starter may have ended by now: its id is still what the system recorded.
static DWORD StarterId()
{
    DWORD parent = 0;
    VisitProcesses(
        [](const PROCESSENTRY32 &entry, void *found) {
            if (entry.th32ProcessID != GetCurrentProcessId())
                return true;
            *static_cast<DWORD *>(found) = entry.th32ParentProcessID;
            return false;
        },
        &parent);
    return parent;
}

void RecordStart(const char *name)
{
    wchar_t logPath[MAX_PATH] = {};
    if (!LogPath(logPath))
        return;

    wchar_t wide[MAX_PATH] = {};
    char modulePath[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, wide, MAX_PATH);
    Cp932(wide, modulePath, sizeof modulePath);
    char folder[MAX_PATH * 2] = {};
    wide[0] = L'\0';
    GetCurrentDirectoryW(MAX_PATH, wide);
    Cp932(wide, folder, sizeof folder);
    static char commandLine[2048];
    Cp932(GetCommandLineW(), commandLine, sizeof commandLine);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);

    char line[4096] = {};
    int count = snprintf(line, sizeof line, "%s\t%s\t%s\t%08lx\t%lu\t%u\t%lu\t%s\r\n", name, modulePath, folder,
                         startup.dwFlags, startup.dwFillAttribute, startup.wShowWindow, StarterId(), commandLine);
    if (count < 0 || count >= static_cast<int>(sizeof line))
        return;

    // Several stand-ins may start at once: each line goes out in one appending write, and
    // a file that another one holds open is tried again for a while.
    for (int attempt = 0; attempt < 100; ++attempt) {
        HANDLE file = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
