// The Linux host under the Windows tests: Unix paths of Windows paths, and Linux commands
// run to their end (tests/bench/host-run) from a test under Wine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The Unix path of an existing Windows path ("" when Wine cannot say), in UTF-8.
std::string UnixPath(const std::string &windowsPath);

// The Unix path of `path`, whose last component need not exist: its folder's Unix path and
// its name in UTF-8.
std::string UnixPathOfEntry(const std::string &path);

// The test's own Wine prefix on the host (WINEPREFIX, set by wine-run).
std::string PrefixOnHost();

// The host path of a script of the bench (tests/bench/NAME).
std::string BenchScript(const char *name);

// A Linux program started from the test and not waited for yet (StartOnHost): its status
// file, empty when it did not start (the test failed then).
struct HostRun {
    std::string statusFile;
    std::string shown;  // the command, for the failure messages
};
HostRun StartOnHost(const std::vector<std::string> &command);
// Waits, bounded, for its end, as RunOnHost does.
int WaitForHost(const HostRun &run, std::string *output = nullptr, DWORD timeoutMs = 30000);

// Runs a Linux program with its arguments (UTF-8; none may hold a double quote) and waits,
// bounded, for its end. Gives its exit status; when it could not be started, did not end
// in time or ended with another status than 0, the test fails with its output and the
// result is that status (-1: no status). What it printed goes to *output when given.
int RunOnHost(const std::vector<std::string> &command, std::string *output = nullptr, DWORD timeoutMs = 30000);

// The restarts of the machine so far in this test case (wine-run counts them).
int Restarts();

// Ends this run of the test as the machine's restart: wine-run ends every process of the
// prefix, starts its wineserver again and runs the test case again with Restarts() one
// higher. A run that failed so far ends as a failure instead.
void RestartTheMachine();

// From now on no registry write of the prefix reaches its files (tests/bench/registry-hold):
// they stay in the wineserver's memory, as the writes of the seconds before a power cut do.
// Best right after a restart, when the files hold everything written before.
void HoldRegistrySaves();

// Ends this run of the test as a power cut ends the machine: wine-run kills every process of
// the prefix, its wineserver included, with SIGKILL (the registry writes since
// HoldRegistrySaves are lost, the files stay), makes the registry files writable again and
// runs the test case again with Restarts() one higher. A run that failed so far ends as a
// failure instead.
void PowerCut();
