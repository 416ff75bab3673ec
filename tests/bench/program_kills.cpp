/*
 * Ends a program under test through a killer script run on the host, either at a fault mount's
 * hold or at once. For a hold, StartKillAtHold leaves the killer running and returns its HostRun,
 * which FinishKillAtHold needs to collect the result; an emptied statusFile carries a failed start
 * from one to the other.
 */
#include "tests/bench/program_kills.h"

#include "platform/wide_files.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

HostRun StartKillAtHold(const FaultMount &mount, const char *program)
{
    const std::string ready = mount.control + ".killer-ready";
    // A ready file left by an earlier kill on this mount would end the wait below before the new
    // killer has found its process.
    DeleteFileCp932(WindowsPath(ready).c_str());
    HostRun killer =
        StartOnHost({BenchScript("kill-program"), PrefixOnHost(), program, "--once-held", mount.control, ready});
    if (!killer.statusFile.empty() && !WaitUntil([&] { return FileExistsAt(WindowsPath(ready)); },
                                                 std::string("the killer to find ") + program, 60000))
        killer.statusFile.clear();
    return killer;
}

void FinishKillAtHold(const HostRun &killer, Started &program)
{
    ASSERT_FALSE(killer.statusFile.empty()) << "no killer of the program";
    std::string output;
    // The wait covers a walk that comes to its hold late on a busy machine.
    ASSERT_EQ(0, WaitForHost(killer, &output, 240000)) << output;
    // The killer's exit code does not show that the process is gone, so its handle is waited on
    // too.
    const DWORD waited = WaitForSingleObject(program.process, 60000);
    ASSERT_EQ(WAIT_OBJECT_0, waited) << "the killed program did not end (error " << GetLastError() << "): " << output;
    WaitForExit(program, 1000);
}

void KillHeldProgram(const FaultMount &mount, const char *programName, Started &program)
{
    const HostRun killer = StartKillAtHold(mount, programName);
    ASSERT_NO_FATAL_FAILURE(FinishKillAtHold(killer, program));
}

void KillNow(const char *programName, Started &program)
{
    std::string output;
    ASSERT_EQ(0, RunOnHost({BenchScript("kill-program"), PrefixOnHost(), programName}, &output, 240000)) << output;
    WaitForExit(program, 15000);
    ASSERT_FALSE(StillRunning(program)) << "killed: " << output;
}
