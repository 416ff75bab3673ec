/*
 * Starts the bench's Install.exe and follows it from outside, finding its windows by caption,
 * dialog class and process id. The waiting calls take the Started value that a start gives, and a
 * test makes them in the order in which the program shows its boxes. A wrong text is recorded as a
 * test failure, but the box is answered all the same so that the run can go on.
 */
#include "tests/bench/installer.h"

#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <algorithm>

Started StartInstaller()
{
    return StartProgram(BenchBinDir() + "\\Install.exe", "C:\\");
}

Started StartInstallerWith(const std::string &arguments)
{
    return StartProgram(BenchBinDir() + "\\Install.exe", "C:\\", arguments);
}

bool AnswerDiscPrompt(const Started &installer, int button)
{
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", installer.processId);
    if (!prompt)
        return false;
    EXPECT_EQ("「ブリムベイル Ver1.00」DVD-ROMをDVD-ROMドライブに挿入し、\n"
              "メディアが認識したのを確認して「OK」ボタンを押して下さい。",
              MessageBoxText(prompt));
    PressButton(prompt, button);
    return WaitForWindowGone(prompt);
}

std::string AnswerMessageBox(const Started &installer, const char *caption, const char *text, int button,
                             DWORD timeoutMs)
{
    HWND box = WaitForWindow(caption, "#32770", installer.processId, timeoutMs);
    if (!box)
        return {};
    std::string shown = MessageBoxText(box);
    if (text) {
        // Both sides are turned into UTF-8 so that a mismatch is readable in the test's output.
        EXPECT_EQ(Utf8(text), Utf8(shown)) << "in the message box \"" << Utf8(caption) << "\"";
    }
    PressButton(box, button);
    WaitForWindowGone(box);
    return shown;
}

std::vector<std::string> WindowsUntilExit(Started &installer, long *exitCode, DWORD timeoutMs)
{
    std::vector<std::string> captions;
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0. Windows are sampled
    // about every 30 ms, so one that comes and goes between two passes is not listed.
    while (StillRunning(installer) && GetTickCount() - start < timeoutMs) {
        for (HWND window : TopLevelWindows(installer.processId)) {
            RECT r;
            if (!GetWindowRect(window, &r))
                continue;  // gone since it was listed (the program is ending)
            if (r.right - r.left == 0 && r.bottom - r.top == 0)
                continue;  // the invisible 0 by 0 main window
            std::string caption = WindowText(window);
            if (!IsWindow(window) || !IsWindowVisible(window))
                continue;  // closed while its caption was read: what was read is not its own
            // Captions keep the order of first sight, and two windows with the same caption give
            // one entry.
            if (std::find(captions.begin(), captions.end(), caption) == captions.end())
                captions.push_back(caption);
        }
        Sleep(30);
    }
    *exitCode = WaitForExit(installer, 1000);
    return captions;
}
