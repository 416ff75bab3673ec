// The dialog runner with dialogs that cannot be shown: no window for the timer, or no
// template of that number. Neither is taken for a choice, whatever the result asked for
// and whatever the dialog before it gave.
#include "common/dialog_runner.h"
#include "common/run_state_core.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

const int missingTemplateId = 9999;

INT_PTR CALLBACK EndsAtOnce(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        EndDialog(dialog, IDOK);
    return FALSE;
}

HWND MakeOwner()
{
    return CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

TEST(RunDialogForOutcome, ADialogThatCannotBeShownIsNoChoice)
{
    const struct {
        const char *name;
        bool ownerGone;          // the owner was destroyed: timer 1 cannot be made
        INT_PTR wantedResult;    // -1 is also what the platform returns without a window
        bool earlierResult;      // what the dialog before this one gave
    } cases[] = {
        {"no template, the platform's own failure value asked for", false, -1, true},
        {"no template, a button asked for", false, IDOK, true},
        {"no timer, after a dialog that gave its choice", true, IDOK, true},
        {"no timer, after a dialog that gave none", true, IDOK, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = MakeOwner();
        ASSERT_TRUE(owner);
        if (c.ownerGone) {
            ASSERT_TRUE(DestroyWindow(owner));
        }
        timerRunning = 0;
        dialogResult = c.earlierResult;
        EXPECT_EQ(dialogNotShown, RunDialogForOutcome(owner, missingTemplateId, EndsAtOnce, c.wantedResult));
        EXPECT_FALSE(dialogResult);
        StopDialogTimer(owner);
        if (!c.ownerGone)
            DestroyWindow(owner);
    }
}

// The same owner with a template that exists: the dialog is shown, and its end is the
// choice or not.
TEST(RunDialogForOutcome, ADialogThatEndsGivesItsOwnResult)
{
    const struct {
        const char *name;
        INT_PTR wantedResult;
        DialogOutcome outcome;
    } cases[] = {
        {"ended with the result asked for", IDOK, dialogEndedWith},
        {"ended with another", IDCANCEL, dialogEndedOtherwise},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = MakeOwner();
        ASSERT_TRUE(owner);
        timerRunning = 0;
        dialogResult = c.outcome != dialogEndedWith;
        EXPECT_EQ(c.outcome, RunDialogForOutcome(owner, IDD_CONFIRMATION, EndsAtOnce, c.wantedResult));
        EXPECT_EQ(c.outcome == dialogEndedWith, dialogResult);
        StopDialogTimer(owner);
        DestroyWindow(owner);
    }
}

}  // namespace
