// Start-up of the real Install.exe: the disc prompt, the disc search, the single-instance
// guard and the missing script, driven through the program's own windows.
#include "resources/resource.h"
#include "tests/bench/installer.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

static const char failureText[] =
    "ブリムベイル Ver1.00 DVD-ROMを検出できませんでした。\n\n"
    "DVD-ROMが挿入されている場合はメディアを認識するまでお待ち\n"
    "頂き、もう一度外部インストーラーを実行して下さい。\n\n"
    "※DVD-ROM上の起動メニューが立ち上がった場合は「終了」\n"
    "　して下さい。";

TEST(Startup, CancelAtTheDiscPromptEndsWithExitCodeZeroAndNoOtherWindow)
{
    ASSERT_TRUE(MakeDisc('D', true));
    Started installer = StartInstaller();
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDCANCEL));
    long exitCode = -1;
    std::vector<std::string> shown = WindowsUntilExit(installer, &exitCode);
    EXPECT_TRUE(shown.empty()) << "first window after Cancel: " << Utf8(shown[0]);
    EXPECT_EQ(0, exitCode);
}

TEST(Startup, NoAcceptedDriveShowsTheFailureMessage)
{
    // G: is labelled BrimVale, which is not one of the disc's forms; D: has no marker.
    ASSERT_TRUE(MakeDisc('G', true));
    ASSERT_TRUE(MakeDisc('D', true, -1));
    Started installer = StartInstaller();
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    AnswerMessageBox(installer, "エラー", failureText, IDOK);
    long exitCode = -1;
    std::vector<std::string> shown = WindowsUntilExit(installer, &exitCode);
    EXPECT_TRUE(shown.empty()) << "after the failure message: " << Utf8(shown[0]);
    EXPECT_EQ(0, exitCode);
}

TEST(Startup, SecondInstanceEndsAtOnceWhileTheFirstKeepsRunning)
{
    Started first = StartInstaller();
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", first.processId);
    ASSERT_TRUE(prompt);

    Started second = StartInstaller();
    EXPECT_EQ(0, WaitForExit(second, 10000));
    EXPECT_TRUE(StillRunning(first));
    EXPECT_TRUE(IsWindowVisible(prompt)) << "the first instance's prompt stays open";

    PressButton(prompt, IDCANCEL);
    EXPECT_EQ(0, WaitForExit(first));
}

static const char missingScriptText[] = "Install.suk がインストーラーと同ディレクトリ上に見つかりません";

TEST(Startup, DiscWithoutTheScriptShowsTheMissingScriptMessage)
{
    ASSERT_TRUE(MakeDisc('D', false));  // the marker, no Install.suk
    Started installer = StartInstaller();
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    AnswerMessageBox(installer, "エラー", missingScriptText, IDOK);
    long exitCode = -1;
    std::vector<std::string> shown = WindowsUntilExit(installer, &exitCode);
    EXPECT_TRUE(shown.empty()) << "after the message: " << Utf8(shown[0]);
    EXPECT_EQ(0, exitCode);
}

// Of two discs the later drive (H:) becomes the working folder: its script is the one read.
TEST(Startup, TwoDiscsTheLaterOnesScriptIsRead)
{
    ASSERT_TRUE(MakeDisc('D', true));
    ASSERT_TRUE(MakeDisc('H', false));  // a marker but no script
    Started installer = StartInstaller();
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    AnswerMessageBox(installer, "エラー", missingScriptText, IDOK);
    EXPECT_EQ(0, WaitForExit(installer));
}

TEST(Startup, TwoDiscsTheLaterOnesScriptOpensTheMenu)
{
    ASSERT_TRUE(MakeDisc('D', false));  // a marker but no script
    ASSERT_TRUE(MakeDisc('H', true));
    Started installer = StartInstaller();
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    HWND menu = WaitForWindow("起動メニュー", "#32770", installer.processId);
    ASSERT_TRUE(menu);
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(installer));
}
