/*
 * Finds run logs in the temp folder by a pattern on their names and reads them whole; the other
 * functions pick a log's path out of a message and matching lines out of a log's text. They keep
 * no state between calls.
 */
#include "tests/bench/run_logs.h"

#include <windows.h>

#include <algorithm>
#include <sstream>

#include "tests/bench/bench.h"

std::vector<std::string> RunLogTexts(const std::string &kind)
{
    char folder[MAX_PATH + 1] = {};
    // The path comes back ending in a backslash, so the pattern and the names are appended
    // directly.
    GetTempPathA(sizeof folder, folder);
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(folder) + "*-" + kind + "-*.log").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            names.push_back(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // FindNextFileA promises no order, so the order of the texts comes from this sort alone.
    std::sort(names.begin(), names.end());
    std::vector<std::string> texts;
    for (const std::string &name : names)
        texts.push_back(ReadFileBytesWhileWritten(folder + name));
    return texts;
}

std::string LogPathInMessage(const std::string &messageText)
{
    const std::string mark = "\nログ: ";
    const size_t at = messageText.rfind(mark);
    if (at == std::string::npos)
        return std::string();
    const std::string path = messageText.substr(at + mark.size());
    // A path with another line after it is refused, so the mark counts only on the message's last
    // line.
    return path.find('\n') == std::string::npos ? path : std::string();
}

static std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<std::string> LogLinesWith(const std::string &log, const std::string &part)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (Lower(line).find(Lower(part)) != std::string::npos)
            lines.push_back(line);
    return lines;
}
