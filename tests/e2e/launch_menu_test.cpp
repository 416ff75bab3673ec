// The launch menu of the real Install.exe: which buttons it offers for each state of the
// machine and the disc, the messages it shows before it appears, and that only its
// buttons close it.
#include "resources/resource.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Most tests here are tables of MenuState rows handed to CheckMenus, which prepares the machine,
// makes the disc, opens the menu and compares the buttons and the messages shown on the way. The
// expected rows follow one pattern: with enough DirectX the installation decides between install,
// game and uninstall, and without it the menu offers the DirectX setup if the disc has it, else
// only quit. The last two tests open the menu themselves, to try other ways of closing it and to
// check the sample disc.
static const ShownBox executableMissing = {"注意", "インストールされたフォルダにBrimvale.exeが存在しません"};
// Which of the two DirectX notices comes depends on the script, not on the disc: this one when
// DIRECTX-EXE is empty or absent, the install notice when it names a setup, even one that is not
// there.
static const ShownBox playNotice = {"お願いします。", "ブリムベイル をプレイして頂くには\nDirectX9をインストールして下さい。"};
static const ShownBox installNotice = {"お願いします。",
                                       "ブリムベイル をインストールして頂くには\nDirectX9をインストールして下さい。"};

static const char installPath[] = "C:\\Games\\Brimvale";
static const char gamePath[] = "C:\\Games\\Brimvale\\Brimvale.exe";

// The last three all have an install path value. An empty one still counts as installed, so it
// brings the warning about the executable, not the install button.
enum Installed { notInstalled, installedWithExecutable, installedWithoutExecutable, installedWithEmptyPath };

struct MenuState {
    const char *name;
    Installed installed;
    const char *directX;     // the machine's DirectX version
    std::string keys;        // the script's keys besides DIRECTX_Ver=9
    bool setupOnDisc;        // data\DirectX\DXSETUP.exe is there
    std::vector<int> buttons;        // without the movie's button
    std::vector<ShownBox> messages;  // before the menu, in order
};

static const char enough[] = "4.09.00.0904";   // DirectX 9: what the script asks for
static const char missing[] = "4.08.00.0400";  // DirectX 8

// The ASSERT macros need a void function and leave only this one when they fail, so callers wrap
// the call in ASSERT_NO_FATAL_FAILURE to stop as well.
static void PrepareMachine(Installed installed, const char *directX)
{
    // An executable left by an earlier state would make an installation without one look complete.
    DeleteTree("C:\\Games");
    SetMachineDirectX(directX);
    switch (installed) {
    case notInstalled:
        // A null pointer stands for no value at all, unlike the empty text further down.
        SetInstallPathValue(nullptr);
        break;
    case installedWithExecutable:
        SetInstallPathValue(installPath);
        ASSERT_TRUE(PlaceStandin("game", gamePath));
        break;
    case installedWithoutExecutable:
        SetInstallPathValue(installPath);
        // The prg folder is there, so the state differs from a working installation by its missing
        // executable.
        ASSERT_TRUE(MakeFolders(std::string(installPath) + "\\prg"));
        break;
    case installedWithEmptyPath:  // the value is there but names no folder
        SetInstallPathValue("");
        break;
    }
}

static std::string Describe(const std::vector<ShownBox> &boxes)
{
    std::string out;
    for (const ShownBox &box : boxes)
        out += "[" + Utf8(box.caption) + "] " + Utf8(box.text) + "\n";
    return out.empty() ? "(none)\n" : out;
}

// Runs the launcher in each state, with and without the movie on the disc: exactly the
// state's buttons (and the movie's with the movie), its messages in order, then "終了" ends the
// program with exit code 0.
static void CheckMenus(const std::vector<MenuState> &states)
{
    for (const MenuState &state : states) {
        for (bool withMovie : {false, true}) {
            SCOPED_TRACE(std::string(state.name) + (withMovie ? ", movie on the disc" : ", no movie"));
            ASSERT_NO_FATAL_FAILURE(PrepareMachine(state.installed, state.directX));
            ASSERT_TRUE(MakeMenuDisc(MenuScript(state.keys), withMovie, state.setupOnDisc));

            MenuRun run = OpenLaunchMenu();
            ASSERT_TRUE(run.menu);
            // The lists are compared in order as well as content. The movie's button comes last,
            // after quit, so it is added at the end.
            std::vector<int> expected = state.buttons;
            if (withMovie)
                expected.push_back(IDC_MENU_MOVIE);
            EXPECT_EQ(expected, VisibleButtons(run.menu)) << "On screen:\n" << DescribeScreen();
            EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_PICTURE)) << "the picture";
            // The loop below indexes both lists with one counter, so unequal lengths have to stop
            // the test here.
            ASSERT_EQ(state.messages.size(), run.boxes.size()) << Describe(run.boxes);
            for (size_t i = 0; i < run.boxes.size(); ++i) {
                EXPECT_EQ(state.messages[i].caption, run.boxes[i].caption) << i;
                EXPECT_EQ(Utf8(state.messages[i].text), Utf8(run.boxes[i].text)) << i;
            }
            PressButton(run.menu, IDC_MENU_QUIT);
            // The launcher must be gone before the next round changes the machine and the disc
            // under it.
            EXPECT_EQ(0, WaitForExit(run.launcher));
        }
    }
}

// With enough DirectX the setup plays no part: present, unnamed or absent, it changes neither
// buttons nor messages.
TEST(LaunchMenu, NotInstalledWithEnoughDirectXOffersInstall)
{
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"sample keys, setup on the disc", notInstalled, enough, sampleMenuKeys, true,
         {IDC_MENU_INSTALL, IDC_MENU_QUIT}, {}},
        {"empty DIRECTX-EXE=", notInstalled, enough, "OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=\n", false,
         {IDC_MENU_INSTALL, IDC_MENU_QUIT}, {}},
        {"setup named, not on the disc", notInstalled, enough, sampleMenuKeys, false,
         {IDC_MENU_INSTALL, IDC_MENU_QUIT}, {}},
    }));
}

TEST(LaunchMenu, InstalledWithItsExecutableOffersGameAndUninstall)
{
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"sample keys", installedWithExecutable, enough, sampleMenuKeys, true,
         {IDC_MENU_GAME, IDC_MENU_UNINSTALL, IDC_MENU_QUIT}, {}},
        {"no DIRECTX-EXE= key", installedWithExecutable, enough, "OP_MOVE_DIR=movie\\opening.mpg\n", false,
         {IDC_MENU_GAME, IDC_MENU_UNINSTALL, IDC_MENU_QUIT}, {}},
    }));
}

TEST(LaunchMenu, InstalledWithoutItsExecutableWarnsAndOffersUninstall)
{
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"executable deleted", installedWithoutExecutable, enough, sampleMenuKeys, true,
         {IDC_MENU_UNINSTALL, IDC_MENU_QUIT}, {executableMissing}},
        {"empty install path", installedWithEmptyPath, enough, sampleMenuKeys, true,
         {IDC_MENU_UNINSTALL, IDC_MENU_QUIT}, {executableMissing}},
    }));
}

// The first row has the setup's file on the disc but an empty key: the file alone does not bring
// its button, the script has to name it.
TEST(LaunchMenu, MissingDirectXWithoutASetupOffersOnlyQuit)
{
    const std::string emptySetup = "OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=\n";
    const std::string noSetupKey = "OP_MOVE_DIR=movie\\opening.mpg\n";
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"not installed, empty DIRECTX-EXE=", notInstalled, missing, emptySetup, true, {IDC_MENU_QUIT}, {playNotice}},
        {"installed, no DIRECTX-EXE= key", installedWithExecutable, missing, noSetupKey, false, {IDC_MENU_QUIT},
         {playNotice}},
        {"executable deleted, empty DIRECTX-EXE=", installedWithoutExecutable, missing, emptySetup, false,
         {IDC_MENU_QUIT}, {executableMissing, playNotice}},
    }));
}

// Too old a DirectX holds back the game and uninstall buttons even from a complete installation. A
// missing executable is reported before the DirectX notice.
TEST(LaunchMenu, MissingDirectXWithTheSetupOnTheDiscOffersTheSetup)
{
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"not installed", notInstalled, missing, sampleMenuKeys, true,
         {IDC_MENU_DIRECTX, IDC_MENU_QUIT}, {installNotice}},
        {"installed", installedWithExecutable, missing, sampleMenuKeys, true,
         {IDC_MENU_DIRECTX, IDC_MENU_QUIT}, {installNotice}},
        {"executable deleted", installedWithoutExecutable, missing, sampleMenuKeys, true,
         {IDC_MENU_DIRECTX, IDC_MENU_QUIT}, {executableMissing, installNotice}},
    }));
}

// The notice is the same as with the setup present; only the button goes. In the last row the file
// lies in data\DirectX while the key names DirectX9, so it counts as absent.
TEST(LaunchMenu, MissingDirectXWithTheSetupNamedButAbsentOffersOnlyQuit)
{
    ASSERT_NO_FATAL_FAILURE(CheckMenus({
        {"not installed", notInstalled, missing, sampleMenuKeys, false, {IDC_MENU_QUIT}, {installNotice}},
        {"installed", installedWithExecutable, missing, sampleMenuKeys, false, {IDC_MENU_QUIT}, {installNotice}},
        {"executable deleted", installedWithoutExecutable, missing, sampleMenuKeys, false, {IDC_MENU_QUIT},
         {executableMissing, installNotice}},
        // The setup is looked for at sourceDir, a backslash, then the value.
        {"named in another folder", notInstalled, missing,
         "OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=DirectX9\\DXSETUP.exe\n", true, {IDC_MENU_QUIT}, {installNotice}},
    }));
}

TEST(LaunchMenu, OnlyItsButtonsCloseIt)
{
    ASSERT_NO_FATAL_FAILURE(PrepareMachine(notInstalled, enough));
    ASSERT_TRUE(MakeMenuDisc(MenuScript(sampleMenuKeys), true, true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    // Escape, Alt+F4 and the close request all come to nothing.
    PostMessageA(run.menu, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Windows turns Alt+F4 into this command. The messages are posted, so the calls return before
    // the menu has handled them, and the check below has to watch for a while.
    PostMessageA(run.menu, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(run.menu, WM_CLOSE, 0, 0);
    const DWORD closingMs = 1000;  // a menu that took any of them would be gone in this time
    // Both are asked, as a menu could close by being destroyed or merely by being hidden.
    EXPECT_TRUE(StillHoldsAfter(closingMs, [&] { return IsWindow(run.menu) && IsWindowVisible(run.menu); }))
        << "On screen:\n" << DescribeScreen();
    EXPECT_TRUE(StillRunning(run.launcher));
    EXPECT_EQ(0, GetWindowLongA(run.menu, GWL_STYLE) & WS_SYSMENU) << "no close box";
    // After the ignored requests the quit button must still work and end the launcher normally.
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

TEST(LaunchMenu, TheSampleDiscOffersInstallAndTheMovie)
{
    // The DirectX version is not set here. The expected install button and the empty list of
    // messages need one that is enough for the disc.
    SetInstallPathValue(nullptr);
    ASSERT_TRUE(MakeDisc('D', true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    EXPECT_EQ((std::vector<int>{IDC_MENU_INSTALL, IDC_MENU_QUIT, IDC_MENU_MOVIE}), VisibleButtons(run.menu));
    EXPECT_TRUE(run.boxes.empty()) << Describe(run.boxes);
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}
