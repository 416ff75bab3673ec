#include "tests/bench/links.h"

#include <windows.h>

#include <string>

// Wine's own export: the Unix path of a Windows path (freed with HeapFree).
typedef char *(CDECL *UnixFileName)(LPCWSTR);

static std::string UnixPath(const std::string &windowsPath)
{
    static UnixFileName unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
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

// The Unix path of `path`, whose last component need not exist: its folder's Unix path and
// its name in UTF-8.
static std::string UnixPathOfEntry(const std::string &path)
{
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return "";
    const std::string folder = UnixPath(path.substr(0, slash));
    WCHAR wide[MAX_PATH] = {};
    char name[3 * MAX_PATH] = {};
    if (folder.empty() || !MultiByteToWideChar(CP_ACP, 0, path.c_str() + slash + 1, -1, wide, MAX_PATH) ||
        !WideCharToMultiByte(CP_UTF8, 0, wide, -1, name, sizeof name, nullptr, nullptr))
        return "";
    return folder + "/" + name;
}

// Runs a Unix program with its arguments (Windows quoting, UTF-8 text) and waits, bounded,
// until `path` exists (`present`) or is gone: the handle of a Unix process tells nothing of
// its end.
static bool RunUnixUntil(const wchar_t *program, const std::string &command, const std::string &path,
                         bool present)
{
    std::wstring wideCommand(command.size() + 1, L'\0');
    if (!MultiByteToWideChar(CP_UTF8, 0, command.c_str(), -1, &wideCommand[0],
                             static_cast<int>(wideCommand.size())))
        return false;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(program, &wideCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        if ((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) == present)
            return true;
    }
    return false;
}

bool MakeDirectoryLink(const std::string &link, const std::string &target)
{
    const std::string from = UnixPath(target);
    const std::string to = UnixPathOfEntry(link);
    return !from.empty() && !to.empty() &&
           RunUnixUntil(L"Z:\\bin\\ln", "/bin/ln -s \"" + from + "\" \"" + to + "\"", link, true);
}

bool RemoveDirectoryLink(const std::string &link)
{
    const std::string unixLink = UnixPathOfEntry(link);
    return !unixLink.empty() && RunUnixUntil(L"Z:\\bin\\rm", "/bin/rm -f \"" + unixLink + "\"", link, false);
}
