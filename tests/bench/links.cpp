#include "tests/bench/links.h"

#include <windows.h>

#include <string>

// Wine's own export: the Unix path of a Windows path (freed with HeapFree).
typedef char *(CDECL *UnixFileName)(LPCWSTR);

static std::string UnixPath(const std::string &windowsPath)
{
    static UnixFileName unixFileName = reinterpret_cast<UnixFileName>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    WCHAR wide[MAX_PATH] = {};
    if (!unixFileName || !MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH))
        return "";
    char *name = unixFileName(wide);
    if (!name)
        return "";
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

bool MakeDirectoryLink(const std::string &link, const std::string &target)
{
    const std::string from = UnixPath(target);
    const std::string to = UnixPath(link);
    if (from.empty() || to.empty())
        return false;
    // Wine starts a Unix program as a process of its own, its arguments split as Windows does.
    std::string command = "/bin/ln -s \"" + from + "\" \"" + to + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA("Z:\\bin\\ln", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    DWORD code = 1;
    const bool ended = WaitForSingleObject(started.hProcess, 10000) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return ended && code == 0;
}
