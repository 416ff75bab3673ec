// Starting the real Install.exe for an end-to-end test and following its screens.
#pragma once
#include "tests/bench/bench.h"

#include <string>
#include <vector>

// Starts build/win32/bin/Install.exe with C:\ as its working folder.
Started StartInstaller();
// The same with a command line after the program's name (CP932).
Started StartInstallerWith(const std::string &arguments);

// Waits for the disc prompt ("ドライブ選択") of the program and answers it (IDOK or IDCANCEL).
bool AnswerDiscPrompt(const Started &installer, int button);

// Waits for a message box of the program with this caption; checks its text when `text` is
// not null, presses `button` and gives the box's text. Fails the test when none appears.
std::string AnswerMessageBox(const Started &installer, const char *caption, const char *text, int button,
                             DWORD timeoutMs = 15000);

// Watches the program until it ends and gives the captions of every window it showed in
// that time; its exit code goes to *exitCode.
std::vector<std::string> WindowsUntilExit(Started &installer, long *exitCode, DWORD timeoutMs = 30000);
