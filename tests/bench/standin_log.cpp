/*
 * Gives the bench a text log in which started programs leave a line each, and turns that log back
 * into records. UseStandinLog has to run before the programs start, since it empties the file and
 * publishes its path. The readers parse the whole file afresh on every call, so waiting is plain
 * polling with no state kept between reads. The helpers at the end compare paths and name the
 * process behind an id.
 */
#include "tests/bench/standin_log.h"

#include "platform/text_boundary.h"
#include "platform/wide_files.h"

#include "tests/bench/bench.h"
#include "tests/bench/process_list.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <stdlib.h>

std::string UseStandinLog(const std::string &path)
{
    DeleteFileCp932(path.c_str());
    EXPECT_TRUE(WriteFileBytes(path, "")) << "cannot make the stand-ins' log " << path;
    std::wstring widePath;
    EXPECT_EQ(TextConversion::Done, WideFromCp932(path.c_str(), widePath));
    // A child gets its copy of the environment when it is created, so a program that already runs
    // keeps the old value.
    SetEnvironmentVariableW(L"STANDIN_LOG", widePath.c_str());
    // A program that the desktop shell starts has the shell's environment, not ours.
    EXPECT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\BrimvaleBench", "STANDIN_LOG", path));
    return path;
}

static std::vector<std::string> SplitAtTabs(const std::string &line, size_t fields)
{
    // With fields = 2, "a\tb\tc" gives "a" and "b\tc". A line with too few tabs gives fewer parts,
    // which the caller sees by the count.
    std::vector<std::string> parts;
    size_t at = 0;
    // The last field (the command line) takes the rest of the line, tabs and all.
    while (parts.size() + 1 < fields) {
        size_t tab = line.find('\t', at);
        if (tab == std::string::npos)
            break;
        parts.push_back(line.substr(at, tab - at));
        at = tab + 1;
    }
    parts.push_back(line.substr(at));
    return parts;
}

std::vector<StandinStart> ReadStandinLog(const std::string &path)
{
    std::vector<StandinStart> starts;
    std::string text = ReadFileBytes(path);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // A line still being written: leave it for the next read.
            break;
        }
        std::string line = text.substr(at, end - at);
        at = end + 2;
        std::vector<std::string> fields = SplitAtTabs(line, 8);
        // The position has already moved past this line, so a bad line is reported and skipped and
        // the lines after it are still read.
        if (fields.size() != 8) {
            ADD_FAILURE() << "a stand-in log line does not parse: " << Utf8(line);
            continue;
        }
        StandinStart start;
        start.name = fields[0];
        start.modulePath = fields[1];
        start.workingFolder = fields[2];
        // The flags are parsed as hexadecimal and the numbers after them as decimal: the text
        // "101" gives 257 here and 101 below.
        start.startupFlags = strtoul(fields[3].c_str(), nullptr, 16);
        start.fillAttribute = strtoul(fields[4].c_str(), nullptr, 10);
        start.showWindow = static_cast<unsigned>(strtoul(fields[5].c_str(), nullptr, 10));
        start.starterId = strtoul(fields[6].c_str(), nullptr, 10);
        start.commandLine = fields[7];
        starts.push_back(start);
    }
    return starts;
}

std::vector<StandinStart> WaitForStandinStarts(const std::string &path, size_t count, DWORD timeoutMs)
{
    DWORD begin = GetTickCount();
    std::vector<StandinStart> starts = ReadStandinLog(path);
    // The unsigned subtraction keeps the elapsed time right even when the tick counter wraps
    // around to 0.
    while (starts.size() < count && GetTickCount() - begin < timeoutMs) {
        Sleep(50);
        starts = ReadStandinLog(path);
    }
    if (starts.size() < count) {
        std::string held;
        for (const StandinStart &s : starts)
            held += "  " + s.name + " " + Utf8(s.modulePath) + " in " + Utf8(s.workingFolder) + "\n";
        ADD_FAILURE() << "expected " << count << " stand-in start(s) in " << timeoutMs << " ms; the log holds "
                      << starts.size() << ":\n"
                      << held << "On screen:\n"
                      << DescribeScreen();
    }
    return starts;
}

// Folds single-byte letters and collapses runs of backslashes, walking CP932 characters.
static std::string Normalized(const std::string &path)
{
    std::string out;
    bool afterBackslash = false;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        // The second byte of a CP932 character can have the value of a backslash or a letter, as
        // in ソ (83 5C), so the pair is copied untouched. A lead byte at the very end has no
        // partner and is taken as a single byte.
        if (IsDBCSLeadByteEx(932, c) && i + 1 < path.size()) {
            out += path[i];
            out += path[++i];
            afterBackslash = false;
            continue;
        }
        if (c == '\\' && afterBackslash)
            continue;
        afterBackslash = c == '\\';
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return out;
}

bool SameWindowsPath(const std::string &first, const std::string &second)
{
    return Normalized(first) == Normalized(second);
}

std::string ProcessName(unsigned long processId)
{
    // One struct carries the wanted id in and the found entry out. Without a match its name stays
    // zeroed, which gives the empty result.
    PROCESSENTRY32 wanted = {};
    wanted.th32ProcessID = processId;
    VisitProcesses(
        [](const PROCESSENTRY32 &entry, void *context) {
            PROCESSENTRY32 &wanted = *static_cast<PROCESSENTRY32 *>(context);
            if (entry.th32ProcessID != wanted.th32ProcessID)
                return true;
            wanted = entry;
            return false;
        },
        &wanted);
    return wanted.szExeFile;
}
