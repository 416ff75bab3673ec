// Driving the real Install.exe through an installation of the sample disc and into its
// uninstall run: the launch menu's "インストール" with the game installed, Yes to
// "アンインストールを開始します。", and the uninstall settings (dialog 110).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/bench/launch_flow.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/sample_install.h"

// The Start-menu folders and the desktop shortcut of that installation.
std::string ProgramsFolder();
std::string DesktopFolder();

// Masters the sample disc onto D: and installs it through the real program: full install
// to the default destination, the desktop shortcut as asked. False (and the test failed)
// when the run did not end normally or left no install-path value.
bool InstallSampleDisc(bool desktopShortcut);

// The install run of the disc on D: through the real screens to the program's end: a full
// install to the default destination, the desktop shortcut as asked (`copyMs` for the copy
// to reach that question). Gives the exit code; -1 when a screen did not come.
long RunDefaultInstall(bool desktopShortcut, DWORD copyMs = 120000);

// Opens the launch menu with the game installed, sends it "インストール" (IDC_MENU_INSTALL, hidden but
// accepted) and answers Yes to "アンインストールを開始します。". Gives dialog 110, or null
// when it did not appear.
HWND OpenUninstallSettings(MenuRun &run);

// Nothing of the sample installation is left outside its install folder: its links and the
// maker's Start-menu folder, its registry keys, its entry in the system's list of programs.
void ExpectInstallationRemoved();

// After a whole uninstall of the sample installation its state folder holds only the note that
// the uninstall is past its files ("Removed") and the record it removed by, so that a power cut
// that lost the registry deletions is finished at the next start; that start, with no box and
// a menu that offers the installation, takes the folder away.
void ExpectStateFolderGoneAtTheNextStart();

// The launch menu offers a fresh installation and no uninstall; it is quit.
void ExpectMenuOffersInstallation();

// Waits for a message box of the program with this caption (dialogs are told apart by it,
// not by their controls) and gives it without answering it.
HWND WaitForBox(const Started &program, const char *caption, DWORD timeoutMs = 15000);

// Drives an uninstall program from wherever it stands to its end: Yes to its question, a
// complete deletion in its settings, OK to its messages. Gives the messages it showed; with
// `settingsShown`, whether its settings came.
std::vector<ShownBox> UninstallToTheEnd(Started &program, bool *settingsShown = nullptr);

// Presses the launch menu's "アンインストール", which starts `uninstaller` (the installed
// uninstaller where the install-path value says) when it is there. Gives that uninstaller's
// copy once the launcher has ended, or else the launcher, which runs its own uninstall.
Started PressMenuUninstall(MenuRun &run, const std::string &uninstaller);
