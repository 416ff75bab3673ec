// Driving the real Install.exe into the copy of a full install to the default destination:
// a sample disc with thousands of files more (so that the copy is still running when a
// test acts), the start of the copy, its progress dialog, and the shell's question whether
// to replace a file that is there.
#pragma once
#include <windows.h>

#include "tests/bench/launch_flow.h"

// The large disc itself is MakeLargeDisc of tests/bench/sample_install.h.

// Opens the install settings, keeps the default destination and starts the copy: the
// notice that the maker folder is made (only when `makerFolderIsNew`), then "開始" in the
// confirmation. False (and the test failed) when a screen did not come.
bool StartDefaultCopy(MenuRun &run, bool makerFolderIsNew);

// The same up to the confirmation, which is given unanswered; null (and the test failed)
// when a screen did not come.
HWND OpenDefaultConfirmation(MenuRun &run, bool makerFolderIsNew);

// The progress dialog of the program (the dialog with bar 1011), once it shows; null (and
// the test failed) when it does not.
HWND WaitForProgressDialog(const Started &program);

// The shell's question whether to replace a file that is there, while it shows: a dialog
// of the program with a No button that is neither a message box nor one of the program's
// own dialogs. Null when none shows.
HWND ReplaceQuestion(const Started &program);

// Waits for that question; null (and the test failed) when it does not come in time or the
// program ends first.
HWND WaitForReplaceQuestion(const Started &program, DWORD timeoutMs = 60000);

// A default install of the sample disc killed mid-copy: the read of the disc's 101st picture
// (data/cg) held by faultfs, Install.exe killed there, the disc then back in place. What is
// left: the files copied so far, the copy list without its end, the marks. With
// `holdRegistrySaves` the registry's saves are held from before the run (a power cut is to
// follow). Fails the test when a step does not come.
void KillSampleInstallMidCopy(bool holdRegistrySaves);
