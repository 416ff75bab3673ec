// Start-up of the real Install.exe: the disc prompt, the disc search (the drive it was
// started from first), the single-instance guard and the missing script, driven through the
// program's own windows.
#include "resources/resource.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/standin_log.h"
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

// Install.exe and its library onto a drive, as the disc carries them.
static bool PutInstallerOn(char drive)
{
    const std::string root = DriveRoot(drive);
    for (const char *file : {"Install.exe", "dsetup.dll"}) {
        std::string from = BenchBinDir() + "\\" + file;
        if (!CopyFileA(from.c_str(), (root + file).c_str(), FALSE))
            return false;
    }
    return true;
}

// Started from the disc in D:, the launcher reads D:'s script, though the later H: carries
// the label and the marker too (and would win the scan): H:'s missing script is never noticed.
TEST(Startup, StartedFromADiscItsOwnScriptIsReadNotALaterDrivesOne)
{
    ASSERT_TRUE(MakeDisc('D', true));
    ASSERT_TRUE(MakeDisc('H', false));  // a marker but no script
    ASSERT_TRUE(PutInstallerOn('D'));
    MenuRun run = OpenLaunchMenuOf(DriveRoot('D') + "Install.exe");
    ASSERT_TRUE(run.menu);
    EXPECT_TRUE(run.boxes.empty()) << "first message: " << Utf8(run.boxes[0].caption) << " " << Utf8(run.boxes[0].text);
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

// A second copy of the disc on a later drive, with a movie program of its own: the launcher
// started from D: opens D:'s movie, and H:'s program never runs.
TEST(Startup, StartedFromADiscALaterCopysProgramNeverRuns)
{
    std::string log = UseStandinLog();
    const std::string script = MenuScript("OP_MOVE_DIR=movie\\intro.exe\n");
    for (char drive : {'D', 'H'}) {
        ASSERT_TRUE(MakeDisc(drive, false));
        ASSERT_TRUE(WriteSetupScript(drive, script));
        ASSERT_TRUE(PlaceStandin("player", DriveRoot(drive) + "data\\movie\\intro.exe"));
    }
    ASSERT_TRUE(PutInstallerOn('D'));
    MenuRun run = OpenLaunchMenuOf(DriveRoot('D') + "Install.exe");
    ASSERT_TRUE(run.menu);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_MOVIE));
    PressButton(run.menu, IDC_MENU_MOVIE);
    EXPECT_EQ(0, WaitForExit(run.launcher));
    std::vector<StandinStart> starts = WaitForStandinStarts(log, 1);
    const DWORD lateStartMs = 1500;  // a second start would show in this time
    StillHoldsAfter(lateStartMs, [&] { return (starts = ReadStandinLog(log)).size() <= 1; });
    ASSERT_EQ(1u, starts.size());
    EXPECT_TRUE(SameWindowsPath("D:\\data\\movie\\intro.exe", starts[0].modulePath)) << Utf8(starts[0].modulePath);
}
