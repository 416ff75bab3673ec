// The UI driver: finds the launcher's windows from a second process, reads their texts and
// which controls show, and presses buttons with real messages. Every wait is bounded; a
// wait that runs out fails the test with the list of windows and texts on the screen.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A window's caption, or a control's text, as the program wrote it (CP932).
std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
bool ControlVisible(HWND dialog, int id);

// The identifiers of the visible push buttons (and other buttons) of a dialog, in z order.
std::vector<int> VisibleButtons(HWND dialog);

// A message box: a dialog with the text control 0xFFFF whose buttons are all standard
// answers (IDOK to IDCONTINUE). A dialog of the program's own, whose unnamed labels also
// carry 0xFFFF, has buttons of its own identifiers or none.
bool IsMessageBox(HWND window);

// The text of a message box (its static control 0xFFFF).
std::string MessageBoxText(HWND box);

// Waits for a visible top-level window with this caption (null: any) and class (null: any),
// of the given process (0: any). Fails the test and returns null when none appears in time.
HWND WaitForWindow(const char *caption, const char *className, DWORD processId,
                   DWORD timeoutMs = 15000);

// Waits until no visible top-level window of the process has this caption (null: any).
bool WaitForWindowGone(HWND window, DWORD timeoutMs = 15000);

// Visible top-level windows of a process (0: all processes but this one).
std::vector<HWND> TopLevelWindows(DWORD processId);

// Presses a button as a click does: WM_COMMAND with BN_CLICKED from the button's id.
void PressButton(HWND dialog, int id);

// Everything on screen: every visible top-level window with its class, caption and the
// texts of its visible children; in UTF-8 for the failure report. Of the given process, or
// (0) of every process but this one.
std::string DescribeScreen(DWORD processId = 0);

// What a failed wait for windows of a process shows: the test's own windows when it waited
// for one of its own, else those of every other program.
std::string DescribeScreenFor(DWORD processId);

// CP932 text as UTF-8, for readable failure messages.
std::string Utf8(const std::string &cp932);
