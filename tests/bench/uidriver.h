// The UI driver: finds the launcher's windows from a second process, reads their texts and
// which controls show, and presses buttons with real messages. Every wait is bounded; a
// wait that runs out fails the test with the list of windows and texts on the screen.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A window's caption, or a control's text, read as Unicode: as it is, and in CP932 for
// comparing with the program's texts, where a character that CP932 cannot hold (a text the
// program got wrong) is written as "<U+0192>".
std::wstring WideWindowText(HWND window);
std::string WindowText(HWND window);
std::string Cp932Marked(const std::wstring &text);
// A window's class name (ASCII for every class the tests look for).
std::string ClassOf(HWND window);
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

// Waits, bounded, until `condition` holds (a window shows or goes, a text changes, a file is
// there, a thread has ended ...). Past the time the test fails with `what` and the screen,
// and the result is false.
bool WaitUntil(const std::function<bool()> &condition, const std::string &what, DWORD timeoutMs = 15000);

// Waits until the text of a dialog's control is no longer `before` and gives the new text;
// past the time the test fails and the result is the text as it stands.
std::string WaitForTextChange(HWND dialog, int id, const std::string &before, DWORD timeoutMs = 15000);

// A check that something does NOT happen (a dialog stays open, a text stays, nothing starts)
// can only look for a fixed time: these are the only fixed waits of the tests. noChangeMs is
// the usual time; a check that needs longer names its own.
constexpr DWORD noChangeMs = 300;
// Looks at `condition` all through `ms`: false as soon as it fails, true when it held to the end.
bool StillHoldsAfter(DWORD ms, const std::function<bool()> &condition);
// Lets `ms` pass where the state is watched by others (a driver that records every message
// box): the time in which a fault would show.
void GiveTimeToMisbehave(DWORD ms);

// Waits until the thread of a window that has just shown is back in its message loop, so
// that its initialisation is through (a message sent to it is answered). False after the time.
bool WaitForWindowIdle(HWND window, DWORD timeoutMs = 5000);

// Visible top-level windows of a process (0: all processes but this one).
std::vector<HWND> TopLevelWindows(DWORD processId);

// Presses a button as a click does: WM_COMMAND with BN_CLICKED from the button's id.
void PressButton(HWND dialog, int id);

// The check state of a button of a dialog (of any process).
bool ButtonChecked(HWND dialog, int id);

// Everything on screen: every visible top-level window with its class, caption and the
// texts of its visible children; in UTF-8 for the failure report. Of the given process, or
// (0) of every process but this one.
std::string DescribeScreen(DWORD processId = 0);

// What a failed wait for windows of a process shows: the test's own windows when it waited
// for one of its own, else those of every other program.
std::string DescribeScreenFor(DWORD processId);

// CP932 text as UTF-8, for readable failure messages (bytes that are no CP932 text by their
// values, "<81>"); and UTF-16 as UTF-8.
std::string Utf8(const std::string &cp932);
std::string Utf8(const std::wstring &text);

// CP932 text as UTF-16 (the test fails, and the result is empty, for bytes that are no CP932
// text); UTF-8 as UTF-16, for a path or command line of the host.
std::wstring WideOfCp932(const std::string &cp932);
std::wstring WideOfUtf8(const std::string &utf8);
