// The demo's walk-through: installs the sample disc from drive D:, uninstalls it again and
// ends at the launch menu that offers the installation once more, saving a screenshot of
// every screen on the way. scripts/demo runs it under Xvfb when there is no display.
#include "tests/bench/installer.h"
#include "tests/bench/screen.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

static int shotNumber = 0;

static void Shot(const char *name)
{
    Sleep(700);  // let the backdrop and the dialog finish drawing
    const char *folder = getenv("DEMO_SHOTS");
    ASSERT_TRUE(folder) << "DEMO_SHOTS names the screenshot folder";
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%02d-%s.bmp", WindowsPath(folder).c_str(), ++shotNumber, name);
    EXPECT_TRUE(SaveScreenShot(CaptureScreen(), path)) << path;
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

static void Answer(const Started &program, const char *caption, int button, const char *shot)
{
    HWND box = WaitForWindow(caption, "#32770", program.processId, 30000);
    ASSERT_TRUE(box);
    Shot(shot);
    PressButton(box, button);
    WaitForWindowGone(box);
}

TEST(Demo, InstallThenUninstall)
{
    ASSERT_TRUE(MakeDisc('D', true));

    // Installation.
    Started program = StartFromDisc();
    ASSERT_TRUE(WaitForWindow("ドライブ選択", "#32770", program.processId));
    Shot("disc-prompt");
    HWND menu = Menu(program);
    ASSERT_TRUE(menu);
    Shot("launch-menu");
    PressButton(menu, 1018);
    Answer(program, "質問", IDYES, "install-question");
    HWND settings = WaitForWindow("インストール設定", "#32770", program.processId);
    ASSERT_TRUE(settings);
    Shot("install-settings");
    PressButton(settings, 1017);
    Answer(program, "新規フォルダ作成", IDOK, "maker-folder");
    HWND confirmation = WaitForWindow("確認", "#32770", program.processId);
    ASSERT_TRUE(confirmation);
    Shot("confirmation");
    PressButton(confirmation, 1009);
    Sleep(1500);
    Shot("copying");
    Answer(program, "質問", IDYES, "desktop-shortcut-question");
    EXPECT_EQ(0, WaitForExit(program, 60000));

    // The installed game's menu; the uninstall run comes from the install mode.
    program = StartFromDisc();
    menu = Menu(program);
    ASSERT_TRUE(menu);
    Shot("menu-installed");
    PressButton(menu, 1018);
    Answer(program, "質問", IDYES, "uninstall-question");
    HWND uninstall = WaitForWindow("アンインストールの設定", "#32770", program.processId);
    ASSERT_TRUE(uninstall);
    Shot("uninstall-settings");
    PressButton(uninstall, 1009);
    Sleep(800);
    Shot("deleting");
    Answer(program, "御待たせ致しました", IDOK, "uninstall-done");
    EXPECT_EQ(0, WaitForExit(program, 60000));

    // Back to a machine without the game.
    program = StartFromDisc();
    menu = Menu(program);
    ASSERT_TRUE(menu);
    Shot("menu-after-uninstall");
    PressButton(menu, 1034);
    EXPECT_EQ(0, WaitForExit(program));
}
