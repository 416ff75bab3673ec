// Driving the real Install.exe up to its launch menu: a disc with a setup script of the
// test's own, the disc prompt, the messages that come before the menu, and the messages
// that follow a choice.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/bench/bench.h"
#include "tests/bench/message_boxes.h"

// Writes `text` (lines ended by "\n"; literals are CP932) as the drive's Install.suk: the
// line ends become CR LF and every byte is complemented, as the disc tool writes it.
bool WriteSetupScript(char drive, const std::string &text);

// Registers in HKCR the movie player stand-in (bin\standins\player.exe "%1") as the
// program that opens files with this extension (".mpg").
bool RegisterMoviePlayer(const char *extension);

// Copies a stand-in (game, uninstall1, dxsetup, firstrun, player) to `path`, making the
// folders on the way.
bool PlaceStandin(const char *name, const std::string &path);

// Closes every window of the game stand-in's class and waits for them to go.
void CloseGameWindows();

// A window of class BrimvaleGameWindow in this process: the game "runs".
HWND OpenGameWindow();

// The machine's state as the launch menu sees it.
// The install-path value of the sample script's registry location (value InstallDir of
// HKLM\SOFTWARE\Puruemonaka\Brimvale); null removes the key: not installed.
void SetInstallPathValue(const char *installPath);
// The DirectX version that dsetup.dll reports ("4.09.00.0904" is DirectX 9, Wine's own;
// "4.08.00.0400" is DirectX 8).
void SetMachineDirectX(const char *version);

// A setup script for the launch menu: the sample disc's seven head lines with `gameExe`
// as line 5, "DIRECTX_Ver=9", then `keys` (lines ended by "\n").
std::string MenuScript(const std::string &keys, const std::string &gameExe = "Brimvale");
// The keys of the sample disc that the menu reads.
extern const char sampleMenuKeys[];  // OP_MOVE_DIR=movie\opening.mpg, DIRECTX-EXE=DirectX\DXSETUP.exe

// Makes D: a disc for the launch menu: the script, a 20-byte VERSION.TXT, and, when asked
// for, the movie data\movie\opening.mpg and the DirectX setup stand-in at
// data\DirectX\DXSETUP.exe. Whatever an earlier call put there is removed first.
bool MakeMenuDisc(const std::string &script, bool withMovie, bool withSetup);

struct MenuRun {
    Started launcher;
    HWND menu = nullptr;           // the launch menu; null when it did not appear
    std::vector<ShownBox> boxes;   // the messages between the disc prompt and the menu
};

// The folder whose Install.exe OpenLaunchMenu starts, as its working folder too: the
// bench's bin folder while empty; a test names another (a copy of the disc) to start
// the program there.
extern std::string launcherFolder;

// The Unix locale that OpenLaunchMenu starts the program under, from the host
// (StartProgramUnderLocale); empty: the run's own, started by the test.
extern std::string launcherLocale;

// Starts Install.exe from launcherFolder, confirms the disc prompt, presses OK on every
// message that follows and stops when the launch menu shows.
MenuRun OpenLaunchMenu(DWORD timeoutMs = 30000);
// The same for the Install.exe at this path (one on a disc, say), started in its folder.
MenuRun OpenLaunchMenuOf(const std::string &installer, DWORD timeoutMs = 30000);

// Waits for the next `count` message boxes of the program, pressing the answers in turn
// (OK past the list), and gives what they showed.
std::vector<ShownBox> AnswerBoxes(const Started &program, size_t count, const std::vector<int> &answers = {},
                                  DWORD timeoutMs = 15000);

// The visible buttons of the next message box of the program, read before it is answered.
std::vector<int> NextBoxButtons(const Started &program, DWORD timeoutMs = 15000);
