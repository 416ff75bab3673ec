// Driving the real Install.exe into its install run: a small setup script of the test's
// own on drive D:, the launch menu's "インストール", the run's dialogs, and bitmap files for
// the backdrop's pictures.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "tests/bench/launch_flow.h"

// The seven head lines of the sample disc's script, then `extra` (lines ended by "\n"),
// then a few keys (FULL_SIZE=700, MINI_SIZE=300, FULL_KAZU=3, MINI_KAZU=2,
// CASE_NAME=BrimvaleGameWindow). A key looks up its first occurrence, so `extra` may
// give any of them another value.
std::string InstallScript(const std::string &extra = "");

// Makes D: a disc with this script, a 20-byte VERSION.TXT and a small data folder.
bool MakeScriptDisc(const std::string &script);

// Opens the launch menu and presses "インストール" (IDC_MENU_INSTALL) there, whether it shows or not.
// The run's launcher is left in `run`; false when the menu did not appear.
bool EnterInstallMode(MenuRun &run);

// Waits for a dialog (not a message box) of the program with this caption. A program
// without a process handle is this test's own process.
HWND WaitForDialog(const Started &program, const char *caption, DWORD timeoutMs = 15000);

// Follows an install run from the launch menu to the settings dialog: "インストール" in the
// menu, Yes to "インストールを開始します。". Null when dialog 105 did not appear.
HWND OpenInstallSettings(MenuRun &run);

// Clicks a button as the mouse does (BM_CLICK, posted): a radio button checks itself.
void ClickButton(HWND dialog, int id);

// Clicks a radio button so and waits until it shows checked; false (and the test failed)
// when it does not.
bool ChooseRadioButton(HWND dialog, int id);

// Presses the settings' "参照" and waits for the folder browser ("フォルダーの参照") with the
// folders listed in its tree, ready to be answered. Null when it did not come.
HWND OpenFolderBrowser(const Started &program, HWND settings);

// Answers the folder browser (IDOK: the selected folder; IDCANCEL) and waits for it to go.
bool AnswerFolderBrowser(HWND browser, int button);

// The top-level window of the class of the program (its main window: "Install" for the
// launcher, "Uninstall1" for the installed uninstaller).
HWND MainWindowOf(const Started &program, const char *windowClass = "Install");

// Keeps the program's main window above every other window (but those it owns, which the
// system keeps above it), so that a capture of the screen (every test has a screen of its
// own) shows the backdrop, and waits until no other window stands above it. False (and the
// test failed) when one still does.
bool RaiseMainWindow(HWND mainWindow);

// Writes a 24-bit bottom-up bitmap file whose pixel x, y (top row 0) has the colour that
// `colour` gives as 0xRRGGBB.
bool WriteBitmapFile(const std::string &path, int width, int height,
                     const std::function<DWORD(int x, int y)> &colour);
