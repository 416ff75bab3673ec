/*
 * Gathers the logs that runs leave in several folders into one list ordered by file name, and
 * picks paths and lines out of message and log texts. RunLogPaths collects pairs of name and
 * folder from the state, system temp and user temp folders, sorts them and only then joins each
 * folder with its name; RunLogTexts reads the files in that order. A folder that cannot be listed
 * adds nothing, so an empty result is no error here.
 */
#include "tests/bench/run_logs.h"

#include <windows.h>

#include <algorithm>
#include <sstream>

#include "tests/bench/bench.h"

std::string UserTempFolder()
{
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
}

std::string SystemTempFolder()
{
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(windows) + "\\Temp\\";
}

// The names matching `pattern` in `folder` (with its backslash), each with the folder.
static void AddMatches(const std::string &folder, const std::string &pattern,
                       std::vector<std::pair<std::string, std::string>> &found)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        found.push_back({entry.cFileName, folder});
    while (FindNextFileA(search, &entry));
    FindClose(search);
}

// The state folders' log folders: "<ProgramData>\*\Logs\".
static std::vector<std::string> StateLogFolders()
{
    char programData[MAX_PATH] = {};
    std::vector<std::string> folders;
    const DWORD length = GetEnvironmentVariableA("ProgramData", programData, sizeof programData);
    // A length of the buffer's size or more means that the value did not fit, and 0 that it is
    // unset or empty; either way no state folder is searched.
    if (length == 0 || length >= sizeof programData)
        return folders;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((std::string(programData) + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != ".." &&
            FolderExistsAt(std::string(programData) + "\\" + name + "\\Logs"))
            folders.push_back(std::string(programData) + "\\" + name + "\\Logs\\");
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return folders;
}

std::vector<std::string> RunLogPaths(const std::string &kind)
{
    const std::string pattern = "*-" + kind + "-*.log";
    // The file name is the first half of each pair because the sort compares that half first; the
    // folder decides only between equal names.
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string &folder : StateLogFolders())
        AddMatches(folder, pattern, found);
    AddMatches(SystemTempFolder(), pattern, found);
    AddMatches(UserTempFolder(), pattern, found);
    // By name: the program, the kind and the start time, wherever the log lies now.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto &name : found)
        paths.push_back(name.second + name.first);
    return paths;
}

std::vector<std::string> RunLogTexts(const std::string &kind)
{
    std::vector<std::string> texts;
    for (const std::string &path : RunLogPaths(kind))
        texts.push_back(ReadFileBytesWhileWritten(path));
    return texts;
}

std::string LogPathInMessage(const std::string &messageText)
{
    const std::string mark = "\nログ: ";
    // The last mark counts, and its path must end the text: "Fault\nログ: C:\a.log" gives
    // "C:\a.log", but the same text with one more line after it gives an empty string.
    const size_t at = messageText.rfind(mark);
    if (at == std::string::npos)
        return std::string();
    const std::string path = messageText.substr(at + mark.size());
    return path.find('\n') == std::string::npos ? path : std::string();
}

std::vector<std::string> LogLinesWith(const std::string &log, const std::string &part)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    // Only the "\n" is taken off, so a line ended by "\r\n" is returned with its "\r".
    while (std::getline(in, line))
        if (Lower(line).find(Lower(part)) != std::string::npos)
            lines.push_back(line);
    return lines;
}
