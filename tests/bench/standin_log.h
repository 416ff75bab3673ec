// Reading what the stand-in outside programs recorded of their start (tools/standins):
// one line per start in the file that STANDIN_LOG names.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct StandinStart {
    std::string name;           // game, uninstall1, dxsetup, firstrun, player
    std::string modulePath;     // GetModuleFileNameA
    std::string workingFolder;  // GetCurrentDirectoryA
    unsigned long startupFlags = 0;   // the STARTUPINFO the program was started with
    unsigned long fillAttribute = 0;
    unsigned showWindow = 0;
    unsigned long starterId = 0;      // the process that started it
    std::string commandLine;
};

// Points STANDIN_LOG of this process (and so of every program it starts), and the bench's
// registry value that programs started with another environment read, at a fresh, empty
// log file and gives its path.
std::string UseStandinLog(const std::string &path = "C:\\standin.log");

// The starts recorded so far, in order; a line that does not parse fails the test.
std::vector<StandinStart> ReadStandinLog(const std::string &path);

// Waits until the log holds at least `count` starts and gives them all; fails the test
// with what it holds when they do not come in time.
std::vector<StandinStart> WaitForStandinStarts(const std::string &path, size_t count,
                                               DWORD timeoutMs = 15000);

// The executable name of a running process ("" when there is none of that id).
std::string ProcessName(unsigned long processId);

// A Windows path compared as the file system does: ASCII letters in any case, and a
// doubled backslash inside the path the same as one.
bool SameWindowsPath(const std::string &first, const std::string &second);
