/*
 * Measures plain copies and deletions of a folder tree in wall time, counts a tree's files, and
 * waits for the host to flush its writes. One recursive walk serves the copies, the deletion and
 * the count: it hands paths relative to the top to three callbacks, and each caller joins them to
 * its own root. That lets a copy use one relative path for both source and target. The two copies
 * share their folder handling and timing and differ only in the call made per file.
 */
#include "tests/perf/perf_loops.h"

#include <windows.h>
#include <shellapi.h>

#include <string.h>

#include <functional>

double Seconds()
{
    static LARGE_INTEGER frequency = {};
    // Zero means not asked yet; the frequency is fixed while the system runs, so one query serves
    // later calls.
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Walks the tree depth first: `onFolder` before a folder's walk, `onFile` for each file,
// `afterFolder` once a folder's walk is through. What the program's copy leaves out is left
// out here too: folders with a "." in their name, files whose names begin with one.
struct TreeVisit {
    std::function<void(const std::string &)> onFolder = [](const std::string &) {};
    std::function<void(const std::string &)> onFile = [](const std::string &) {};
    std::function<void(const std::string &)> afterFolder = [](const std::string &) {};
};

static void Walk(const std::string &folder, const std::string &relative, const TreeVisit &visit)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The dot test for folders also drops "." and "..", without which the recursion would
        // never end. `continue` still reaches FindNextFileA in the loop's condition.
        if (isFolder ? strchr(entry.cFileName, '.') != nullptr : entry.cFileName[0] == '.')
            continue;
        // At the top `relative` is empty, so "a.bin" stays "a.bin"; inside "data" it becomes
        // "data\a.bin", with no leading backslash.
        const std::string item = relative.empty() ? entry.cFileName : relative + "\\" + entry.cFileName;
        if (isFolder) {
            visit.onFolder(item);
            Walk(folder + "\\" + entry.cFileName, item, visit);
            visit.afterFolder(item);
        } else {
            visit.onFile(item);
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

static double CopyLoop(const std::string &from, const std::string &to,
                       const std::function<void(const std::string &, const std::string &)> &copy)
{
    const double start = Seconds();
    CreateDirectoryA(to.c_str(), nullptr);
    TreeVisit visit;
    // Runs before the folder's own walk, so the target folder exists by the time its files are
    // copied.
    visit.onFolder = [&](const std::string &item) { CreateDirectoryA((to + "\\" + item).c_str(), nullptr); };
    visit.onFile = [&](const std::string &item) { copy(from + "\\" + item, to + "\\" + item); };
    Walk(from, "", visit);
    return Seconds() - start;
}

double ShellCopyLoop(const std::string &from, const std::string &to)
{
    return CopyLoop(from, to, [](const std::string &source, const std::string &target) {
        // The shell's path lists end with a second zero.
        std::string sourceList = source + '\0';
        std::string targetList = target + '\0';
        SHFILEOPSTRUCTA operation = {};
        operation.wFunc = FO_COPY;
        operation.pFrom = sourceList.c_str();
        operation.pTo = targetList.c_str();
        operation.fFlags = FOF_SILENT;
        SHFileOperationA(&operation);
        // A copy takes over the source's attributes; a read-only one would make DeleteFileA fail
        // in a later DeleteLoop.
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    });
}

double CopyFileLoop(const std::string &from, const std::string &to)
{
    return CopyLoop(from, to, [](const std::string &source, const std::string &target) {
        // FALSE lets the copy replace a file that is already there.
        CopyFileA(source.c_str(), target.c_str(), FALSE);
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    });
}

double DeleteLoop(const std::string &folder)
{
    const double start = Seconds();
    TreeVisit visit;
    visit.onFile = [&](const std::string &item) { DeleteFileA((folder + "\\" + item).c_str()); };
    // RemoveDirectoryA takes only empty folders, so this waits until the nested walk has deleted
    // the contents and closed its search handle.
    visit.afterFolder = [&](const std::string &item) { RemoveDirectoryA((folder + "\\" + item).c_str()); };
    Walk(folder, "", visit);
    RemoveDirectoryA(folder.c_str());
    return Seconds() - start;
}

size_t CountFiles(const std::string &folder)
{
    size_t count = 0;
    TreeVisit visit;
    visit.onFile = [&](const std::string &) { ++count; };
    Walk(folder, "", visit);
    return count;
}

bool FlushHostWrites(const std::string &request, double limitSeconds)
{
    // CREATE_NEW fails when the file exists, so a request left from before gives false at once.
    HANDLE file = CreateFileA(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Closed before the wait, since a handle opened without sharing could keep others from
    // removing the file.
    CloseHandle(file);
    const double start = Seconds();
    while (GetFileAttributesA(request.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (Seconds() - start > limitSeconds)
            return false;
        Sleep(100);
    }
    return true;
}
