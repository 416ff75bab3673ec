// One install or uninstall of the game at a time, across the real Install.exe and the
// installed uninstaller: each holds its run at a question of its own (the install's desktop
// question, the uninstaller's opening question) while the test starts the other program,
// which is refused with a message and changes nothing; the held run then goes on to its end.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::string;

const string folder = sampleInstallFolder;

// The list entry's uninstall while the install waits at its desktop question: refused by the
// uninstaller's first process, no copy started; Yes then makes a link to a game that is there.
TEST(OneRunAtATime, TheListEntrysUninstallIsRefusedWhileTheInstallRuns)
{
    ASSERT_TRUE(MakeDisc('D', true));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND question = WaitForBox(run.launcher, "質問", 120000);
    ASSERT_TRUE(question);
    ASSERT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));

    // What the system's list of programs starts: the entry is there by now.
    string command;
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
    ASSERT_EQ("\"" + SampleStateUninstaller() + "\"", command);
    Started uninstaller = StartProgram(SampleStateUninstaller(), "C:\\");
    ASSERT_TRUE(uninstaller.process);
    EXPECT_EQ("ブリムベイル のインストールが起動しています！\nインストールが終わってからもう一度実行してください",
              AnswerMessageBox(uninstaller, "お願い", nullptr, IDOK));
    EXPECT_EQ(0, WaitForExit(uninstaller));
    EXPECT_TRUE(UninstallerCopiesInTemp().empty()) << "a copy was started";

    AnswerMessageBox(run.launcher, "質問", "デスクトップにショートカットを作成しますか？", IDYES);
    EXPECT_EQ(0, WaitForExit(run.launcher, 60000));
    ExpectInstalledTree(folder, false);
    ExpectShortcuts(folder, true);
    EXPECT_TRUE(InstallPathIsThere());
}

// The launcher's run while the installed uninstaller's copy waits at its opening question:
// refused before its own question; No to the uninstaller then leaves the game as it was.
TEST(OneRunAtATime, TheLaunchersRunIsRefusedWhileTheUninstallerRuns)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    ASSERT_TRUE(copy.process);
    HWND question = WaitForBox(copy, "質問");
    ASSERT_TRUE(question);
    ASSERT_EQ("アンインストールを開始します。", MessageBoxText(question));

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    EXPECT_EQ(
        "ブリムベイル のアンインストールが起動しています！\nアンインストールが終わってからもう一度実行してください",
        AnswerMessageBox(run.launcher, "お願い", nullptr, IDOK));
    EXPECT_EQ(0, WaitForExit(run.launcher));

    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDNO);
    WaitForExit(copy);
    ExpectInstalledTree(folder, false);
    ExpectShortcuts(folder, false);
    EXPECT_TRUE(InstallPathIsThere());
}

}  // namespace
