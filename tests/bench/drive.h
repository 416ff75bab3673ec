// Driving a step that shows modal windows. The step (code under test that opens dialogs or
// message boxes and waits in them) runs on the test's own thread, where its windows live;
// a driver on a second thread works those windows through the UI driver, as a user would.
//
// Neither side can keep the test waiting without a bound: once the driver is through, the
// step has stepEndMs to return (a second only, when the driver stopped at a fatal failure);
// past that its thread gets WM_QUIT, which ends every modal dialog and message box on it
// (each one posts the quit again as it ends), and Drive fails.
//
// What the driver's checks find counts in the test as usual. A fatal failure of the driver
// (an ASSERT_ that ended it) cannot stop the test from the driver's thread: Drive reports
// it again as a fatal failure of its own, on the test's thread, as it does a step that had
// to be ended. So a test writes ASSERT_NO_FATAL_FAILURE(Drive(step, driver)) and stops
// there when the driver could not go through.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

// How long the step may still run once its driver is through.
constexpr DWORD stepEndMs = 20000;

// What a driver can learn about the step it drives.
struct DrivenStep {
    bool Ended() const { return ended; }  // the step has returned
    std::atomic<bool> ended{false};       // set by Drive as the step returns
};

// Runs `step` on this thread while `driver` runs on a second one; returns when both have.
void Drive(const std::function<void()> &step, const std::function<void()> &driver, DWORD endMs = stepEndMs);

// The same for a driver that watches the step until it ends (DrivenStep::Ended).
void Drive(const std::function<void()> &step, const std::function<void(const DrivenStep &)> &driver,
           DWORD endMs = stepEndMs);
