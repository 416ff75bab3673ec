// For tests that run a step with modal windows on their own thread while a second thread
// works those windows: when the driver gives up (a window never appeared), nobody closes the
// step's dialog and the test would wait for it until the test run's own time limit.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

// Called by the driver once it is through: waits, bounded, for `stepDone`; past the time the
// step's thread gets WM_QUIT, which ends every modal dialog and message box on it (each one
// posts the quit again as it ends), and the test fails.
inline void EndStuckStep(const std::atomic<bool> &stepDone, DWORD stepThread, DWORD timeoutMs = 20000)
{
    for (DWORD start = GetTickCount(); !stepDone && GetTickCount() - start < timeoutMs;)
        Sleep(50);
    if (!stepDone) {
        ADD_FAILURE() << "the step still showed a window " << timeoutMs << " ms after its driver ended";
        PostThreadMessageA(stepThread, WM_QUIT, 0, 0);
    }
}
