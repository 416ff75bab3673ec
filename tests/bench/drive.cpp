#include "tests/bench/drive.h"

#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

// The fatal failures recorded so far in the running test, from any thread.
static int FatalFailures()
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    const testing::TestResult *result = test->result();
    int count = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        count += result->GetTestPartResult(i).fatally_failed();
    return count;
}

// After a driver that stopped at a fatal failure the step is not waited for so long: what
// the driver did not do will not happen.
static const DWORD endAfterFailureMs = 1000;

void Drive(const std::function<void()> &step, const std::function<void()> &driver, DWORD endMs)
{
    Drive(step, [&driver](const DrivenStep &) { driver(); }, endMs);
}

void Drive(const std::function<void()> &step, const std::function<void(const DrivenStep &)> &driver, DWORD endMs)
{
    DrivenStep state;
    const DWORD stepThread = GetCurrentThreadId();
    const int failuresBefore = FatalFailures();
    bool driverFailed = false, stuck = false;
    std::string screen;
    std::thread worker([&] {
        driver(state);
        driverFailed = FatalFailures() > failuresBefore;
        const DWORD bound = driverFailed ? endAfterFailureMs : endMs;
        for (DWORD start = GetTickCount(); !state.Ended() && GetTickCount() - start < bound;)
            Sleep(20);
        if (!state.Ended()) {
            stuck = true;
            screen = DescribeScreen(GetCurrentProcessId());
            PostThreadMessageW(stepThread, WM_QUIT, 0, 0);
        }
    });
    step();
    state.ended = true;
    worker.join();
    if (stuck) {
        // The quit that ended the step's windows is not left for the test's next ones.
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        FAIL() << "the step still showed a window " << (driverFailed ? endAfterFailureMs : endMs)
               << " ms after its driver " << (driverFailed ? "stopped at a failure" : "was through")
               << "; it was ended. The step's windows then:\n"
               << screen;
    }
    if (driverFailed)
        FAIL() << "the step's driver stopped at a fatal failure (above)";
}
