/*
 * Drives the installer's windows from the menu to a running copy and watches for the dialogs of
 * that copy. StartDefaultCopy continues from OpenDefaultConfirmation, and the waits then poll the
 * program's top-level windows, recognising a dialog by its controls. KillSampleInstallMidCopy
 * joins this path with a disc whose reads can be held, so that the kill comes at a set point of
 * the copy.
 */
#include "tests/bench/copy_run.h"

#include "resources/resource.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/program_kills.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

HWND OpenDefaultConfirmation(MenuRun &run, bool makerFolderIsNew)
{
    HWND settings = OpenInstallSettings(run);
    if (!settings)
        return nullptr;
    PressButton(settings, IDC_SETTINGS_INSTALL);
    // When the maker folder is there already, && skips AnswerMessageBox and no notice is waited
    // for.
    if (makerFolderIsNew && AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK).empty())
        return nullptr;
    return WaitForDialog(run.launcher, "確認");
}

bool StartDefaultCopy(MenuRun &run, bool makerFolderIsNew)
{
    HWND confirmation = OpenDefaultConfirmation(run, makerFolderIsNew);
    if (!confirmation)
        return false;
    PressButton(confirmation, IDC_CONFIRM_START);
    return true;
}

HWND WaitForProgressDialog(const Started &program)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000 && StillRunning(program); Sleep(10)) {
        for (HWND window : TopLevelWindows(program.processId))
            if (GetDlgItem(window, IDC_PROGRESS_BAR))
                return window;
    }
    ADD_FAILURE() << "no progress dialog appeared. On screen:\n" << DescribeScreen();
    return nullptr;
}

// Looks once without waiting and adds no failure, so a test can also call it to see that no
// question shows.
HWND ReplaceQuestion(const Started &program)
{
    for (HWND window : TopLevelWindows(program.processId)) {
        if (ClassOf(window) == "#32770" && GetDlgItem(window, IDNO) && !GetDlgItem(window, IDC_PROGRESS_BAR))
            return window;
    }
    return nullptr;
}

HWND WaitForReplaceQuestion(const Started &program, DWORD timeoutMs)
{
    // Stops early when the program ends, since no question can come from it any more.
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs && StillRunning(program); Sleep(10)) {
        if (HWND question = ReplaceQuestion(program))
            return question;
    }
    ADD_FAILURE() << "the shell did not ask whether to replace a file. On screen:\n"
                  << DescribeScreen(program.processId);
    return nullptr;
}

void KillSampleInstallMidCopy(bool holdRegistrySaves)
{
    MountsOfTest mounts;
    ASSERT_TRUE(MakeDisc('D', true));
    bool ok = true;
    const FaultMount disc = PutDiscBehindFaultFs(HoldAfter("read", 100, "data/cg/*"), &ok);
    ASSERT_TRUE(ok);
    if (holdRegistrySaves)
        HoldRegistrySaves();
    MenuRun run;
    HWND confirmation = OpenDefaultConfirmation(run, true);
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);
    // rfind with position 0 gives 0 only when the path starts with data/cg/; an empty path gives
    // npos and fails the test.
    ASSERT_EQ(0u, WaitForHeldRead(disc, 240000).rfind("data/cg/", 0));
    ASSERT_NO_FATAL_FAILURE(KillHeldProgram(disc, "Install.exe", run.launcher));
}
