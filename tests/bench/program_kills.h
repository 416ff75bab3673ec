// Ending a program under test as a crash or a power cut ends it: SIGKILL of its own Wine
// process, found on the host by the prefix and its command line (tests/bench/kill-program),
// so that nothing of the program runs on the way out. At a hold of faultfs, where the
// program waits at a known point, or at once where it waits at an unanswered question.
#pragma once
#include "tests/bench/bench.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/host.h"

// SIGKILL of the Wine process of `program` (Install.exe, uninstall1.exe) at the mount's hold,
// as a crash ends it there: tests/bench/kill-program waits on the host until the hold has
// come, kills the process and only then clears the fault, so that the held request is
// answered and the process can end. Started once the program runs and before it comes to the
// hold: it gives the killer once that has found the process (an empty status file: the test
// failed). A hold that the wineserver itself waits in (a program's image read as it is
// started) stops every process of the prefix until then, the test's own too: nothing but the
// killer on the host acts at such a hold.
HostRun StartKillAtHold(const FaultMount &mount, const char *program);

// Waits, bounded, for the kill and then for the program's end (the test fails fatally when
// either does not come).
void FinishKillAtHold(const HostRun &killer, Started &program);

// Both in a row, for a program that comes to the hold by itself: the test fails fatally when
// the kill or the program's end does not come.
void KillHeldProgram(const FaultMount &mount, const char *programName, Started &program);

// SIGKILL of `programName`'s Wine process now, while it waits at an unanswered question; the
// test fails fatally when the program has not ended after it.
void KillNow(const char *programName, Started &program);
