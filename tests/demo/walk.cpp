// The demo's walk-through: installs the sample disc from drive D:, uninstalls it again from
// the launcher, installs it once more and uninstalls it with the installed uninstaller that
// the launch menu starts, and ends at the launch menu that offers the installation again,
// saving a screenshot of every screen on the way. scripts/demo runs it under Xvfb when there
// is no display.
#include "resources/resource.h"
#include "tests/bench/installer.h"
#include "tests/bench/screen.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

static int shotNumber = 0;

static void Save(const char *name, const ScreenShot &shot)
{
    const char *folder = getenv("DEMO_SHOTS");
    ASSERT_TRUE(folder) << "DEMO_SHOTS names the screenshot folder";
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%02d-%s.bmp", WindowsPath(folder).c_str(), ++shotNumber, name);
    EXPECT_TRUE(SaveScreenShot(shot, path)) << path;
}

// Saves the screen once the backdrop and the dialog are drawn: the screen has come to rest.
static void Shot(const char *name)
{
    ASSERT_NO_FATAL_FAILURE(Save(name, CaptureSteadyScreen()));
}

// Saves the screen while the program's progress dialog works (it never comes to rest): once
// the dialog has named a first file and, with `barMoved`, its bar has left 0.
static void ProgressShot(const Started &program, const char *name, bool barMoved)
{
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(program.processId))
                if (GetDlgItem(window, IDC_PROGRESS_BAR))
                    dialog = window;
            return dialog != nullptr;
        },
        "the progress dialog", 30000));
    WaitForTextChange(dialog, IDC_PROGRESS_FILE, "コピー中のファイル", 30000);
    if (barMoved)
        WaitUntil([&] { return SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0) > 0; },
                  "the progress bar to move", 30000);
    ASSERT_NO_FATAL_FAILURE(Save(name, CaptureScreen()));
}

static Started StartFromDisc()
{
    return StartProgram("D:\\Install.exe", "D:\\");
}

static HWND Menu(const Started &program)
{
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", program.processId);
    if (!prompt)
        return nullptr;
    PressButton(prompt, IDOK);
    return WaitForWindow("起動メニュー", "#32770", program.processId);
}

// Waits for a dialog or message box of the program, saves the screen and presses a button.
// (Dialog 105 stays open under its maker-folder message, so nothing waits for it to close.)
static void Press(const Started &program, const char *caption, const char *shot, int button)
{
    HWND window = WaitForWindow(caption, "#32770", program.processId, 30000);
    ASSERT_TRUE(window);
    ASSERT_NO_FATAL_FAILURE(Shot(shot));
    PressButton(window, button);
}

// The installation from the launch menu, with a screenshot of each screen named after
// `prefix`.
static void Install(const std::string &prefix)
{
    Started program = StartFromDisc();
    ASSERT_TRUE(WaitForWindow("ドライブ選択", "#32770", program.processId));
    ASSERT_NO_FATAL_FAILURE(Shot((prefix + "disc-prompt").c_str()));
    HWND menu = Menu(program);
    ASSERT_TRUE(menu);
    ASSERT_NO_FATAL_FAILURE(Shot((prefix + "launch-menu").c_str()));
    PressButton(menu, IDC_MENU_INSTALL);
    ASSERT_NO_FATAL_FAILURE(Press(program, "質問", (prefix + "install-question").c_str(), IDYES));
    ASSERT_NO_FATAL_FAILURE(
        Press(program, "インストール設定", (prefix + "install-settings").c_str(), IDC_SETTINGS_INSTALL));
    ASSERT_NO_FATAL_FAILURE(Press(program, "新規フォルダ作成", (prefix + "maker-folder").c_str(), IDOK));
    ASSERT_NO_FATAL_FAILURE(Press(program, "確認", (prefix + "confirmation").c_str(), IDC_CONFIRM_START));
    ASSERT_NO_FATAL_FAILURE(ProgressShot(program, (prefix + "copying").c_str(), true));
    ASSERT_NO_FATAL_FAILURE(Press(program, "質問", (prefix + "desktop-shortcut-question").c_str(), IDYES));
    EXPECT_EQ(0, WaitForExit(program, 60000));
}

// The launch menu of a machine without the game.
static void MenuAfterUninstall(const char *shot)
{
    Started program = StartFromDisc();
    HWND menu = Menu(program);
    ASSERT_TRUE(menu);
    ASSERT_NO_FATAL_FAILURE(Shot(shot));
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(program));
}

TEST(Demo, InstallThenUninstall)
{
    ASSERT_TRUE(MakeDisc('D', true));
    ASSERT_NO_FATAL_FAILURE(Install(""));

    // The installed game's menu; the uninstall run comes from the install mode.
    Started program = StartFromDisc();
    HWND menu = Menu(program);
    ASSERT_TRUE(menu);
    ASSERT_NO_FATAL_FAILURE(Shot("menu-installed"));
    PressButton(menu, IDC_MENU_INSTALL);
    ASSERT_NO_FATAL_FAILURE(Press(program, "質問", "uninstall-question", IDYES));
    ASSERT_NO_FATAL_FAILURE(Press(program, "アンインストールの設定", "uninstall-settings", IDC_UNINSTALL_START));
    ASSERT_NO_FATAL_FAILURE(ProgressShot(program, "deleting", false));
    ASSERT_NO_FATAL_FAILURE(Press(program, "御待たせ致しました", "uninstall-done", IDOK));
    EXPECT_EQ(0, WaitForExit(program, 60000));
    ASSERT_NO_FATAL_FAILURE(MenuAfterUninstall("menu-after-uninstall"));

    // Once more, and this time the menu's "アンインストール" starts the installed uninstaller,
    // which carries on from its copy in the temp folder.
    ASSERT_NO_FATAL_FAILURE(Install("again-"));
    program = StartFromDisc();
    menu = Menu(program);
    ASSERT_TRUE(menu);
    PressButton(menu, IDC_MENU_UNINSTALL);
    EXPECT_EQ(0, WaitForExit(program, 30000));
    Started uninstaller = WaitForUninstallerCopy();
    ASSERT_TRUE(uninstaller.process);
    ASSERT_NO_FATAL_FAILURE(Press(uninstaller, "質問", "uninstaller-question", IDYES));
    ASSERT_NO_FATAL_FAILURE(
        Press(uninstaller, "アンインストールの設定", "uninstaller-settings", IDC_UNINSTALL_START));
    ASSERT_NO_FATAL_FAILURE(ProgressShot(uninstaller, "uninstaller-deleting", false));
    ASSERT_NO_FATAL_FAILURE(Press(uninstaller, "御待たせ致しました", "uninstaller-done", IDOK));
    EXPECT_EQ(0, WaitForExit(uninstaller, 60000));
    ASSERT_NO_FATAL_FAILURE(MenuAfterUninstall("menu-after-uninstaller"));
}
