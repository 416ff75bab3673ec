/*
 * Carries paths and commands from a test under Wine to the Linux host. StartOnHost passes a
 * command to the host-run script together with a status file's name; WaitForHost polls for that
 * file, reads the exit status from it and the output from its ".out" neighbour, then deletes both.
 * RunOnHost is the two in a row. Restarts and power cuts leave the process with a status of their
 * own, and the count comes back through the environment.
 */
#include "tests/bench/host.h"

#include "platform/text_boundary.h"
#include "platform/wide_files.h"

#include "tests/bench/bench.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

// Wine's own export: the Unix path of a Windows path (freed with HeapFree).
typedef char *(CDECL *UnixFileName)(LPCWSTR);

std::string UnixPath(const std::string &windowsPath)
{
    // Looked up once and kept. Where kernel32 lacks this export the pointer is null, and the
    // function gives "".
    static UnixFileName unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH] = {};
    if (!unixFileName || WideFromCp932(windowsPath.c_str(), wide, MAX_PATH) != TextConversion::Done)
        return "";
    char *name = unixFileName(wide);
    if (!name)
        return "";
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

std::string UnixPathOfEntry(const std::string &path)
{
    // Only the folder is put to Wine, since the last name may not exist yet: for "D:\data\new.txt"
    // the Unix path of "D:\data" is found and "/new.txt" added.
    const size_t slash = LastBackslash(path);
    if (slash == std::string::npos)
        return "";
    const std::string folder = UnixPath(path.substr(0, slash));
    WCHAR wide[MAX_PATH] = {};
    // One UTF-16 unit takes at most three bytes in UTF-8, hence three times MAX_PATH.
    char name[3 * MAX_PATH] = {};
    if (folder.empty() || WideFromCp932(path.c_str() + slash + 1, wide, MAX_PATH) != TextConversion::Done ||
        !WideCharToMultiByte(CP_UTF8, 0, wide, -1, name, sizeof name, nullptr, nullptr))
        return "";
    // A folder that already ends in a slash, such as "/", does not get a second one.
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

std::string PrefixOnHost()
{
    const char *prefix = getenv("WINEPREFIX");
    if (!prefix || !*prefix) {
        ADD_FAILURE() << "WINEPREFIX is not set: run the test through ctest (wine-run)";
        return {};
    }
    return prefix;
}

std::string BenchScript(const char *name)
{
    const char *source = getenv("BENCH_SOURCE_DIR");
    if (!source || !*source) {
        ADD_FAILURE() << "BENCH_SOURCE_DIR is not set: run the test through ctest";
        return {};
    }
    return std::string(source) + "/tests/bench/" + name;
}

HostRun StartOnHost(const std::vector<std::string> &command)
{
    static int runs = 0;
    // Its status file stays empty on every early return below, which is how WaitForHost knows that
    // nothing was started.
    HostRun run;
    const std::string prefix = PrefixOnHost(), script = BenchScript("host-run");
    if (prefix.empty() || script.empty() || command.empty())
        return run;
    // The process id keeps runs of different processes apart and the counter those of one process:
    // process 312 names its first two "312-1" and "312-2".
    const std::string status = prefix + "/host-runs/" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++runs);
    if (!MakeFolders(WindowsPath(prefix + "/host-runs"))) {
        ADD_FAILURE() << "no folder for the host's status files in " << prefix;
        return run;
    }
    // Each part is put in quotes but nothing is escaped, so a double quote inside an argument
    // would split it.
    std::string line = "\"" + script + "\" \"" + status + "\"";
    for (const std::string &argument : command) {
        line += " \"" + argument + "\"";
        run.shown += " " + argument;
    }
    // CreateProcessW may write into its command line, so it gets a buffer of its own and not a
    // constant string.
    std::wstring wideLine = WideOfUtf8(line);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(WideOfUtf8(WindowsPath(script)).c_str(), &wideLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        ADD_FAILURE() << "could not start on the host:" << run.shown << " (error " << GetLastError() << ")";
        return run;
    }
    // A Unix program comes without handles: Wine starts it without setting them, and what
    // the structure then holds may be the value of a handle of this process (a program's
    // that a test waits for), so nothing is closed here.
    run.statusFile = WindowsPath(status);
    return run;
}

int WaitForHost(const HostRun &run, std::string *output, DWORD timeoutMs)
{
    if (run.statusFile.empty())
        return -1;
    bool ended = false;
    // The unsigned difference stays right when GetTickCount wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    for (DWORD start = GetTickCount(); !ended && GetTickCount() - start < timeoutMs; Sleep(20))
        ended = FileExistsAt(run.statusFile);
    // Read before the time-out is judged, so that the failure message can show what was printed up
    // to then.
    const std::string printed = ReadFileBytes(run.statusFile + ".out");
    if (output)
        *output = printed;
    if (!ended) {
        ADD_FAILURE() << "the host's command did not end in " << timeoutMs << " ms:" << run.shown << "\n" << printed;
        return -1;
    }
    const int exitStatus = atoi(ReadFileBytes(run.statusFile).c_str());
    DeleteFileCp932(run.statusFile.c_str());
    DeleteFileCp932((run.statusFile + ".out").c_str());
    if (exitStatus != 0)
        ADD_FAILURE() << "the host's command ended with status " << exitStatus << ":" << run.shown << "\n" << printed;
    return exitStatus;
}

int RunOnHost(const std::vector<std::string> &command, std::string *output, DWORD timeoutMs)
{
    return WaitForHost(StartOnHost(command), output, timeoutMs);
}

int Restarts()
{
    const char *value = getenv("BENCH_RESTARTS");
    return value ? atoi(value) : 0;
}

void RestartTheMachine()
{
    // Returning lets the test end in the ordinary way with its failure, and no restart is asked
    // for.
    if (::testing::Test::HasFailure())
        return;
    // ExitProcess does not return through the test, so buffered output is written out first;
    // destructors of the test's objects do not run either.
    fflush(stdout);
    fflush(stderr);
    ExitProcess(75);
}

void HoldRegistrySaves()
{
    std::string output;
    EXPECT_EQ(0, RunOnHost({BenchScript("registry-hold"), PrefixOnHost(), "on"}, &output)) << output;
}

void PowerCut()
{
    if (::testing::Test::HasFailure())
        return;
    fflush(stdout);
    fflush(stderr);
    // A status other than RestartTheMachine's 75, so that the two kinds of end can be told apart.
    ExitProcess(76);
}
