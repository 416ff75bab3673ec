// Power cuts during and after the real Install.exe's runs of the sample disc. The registry's
// saves are held from the run's start (tests/bench/registry-hold), so the power cut loses
// every registry write of the run while the files it wrote stay, as on a machine whose
// registry had not reached the disk; then the next start, and what it shows.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

namespace {

using std::string;

const string folder = sampleInstallFolder;  // C:\Program Files\ぷるえもなか\Brimvale

bool ListEntryIsThere()
{
    string command;
    return ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command);
}

// The next start showed nothing before its menu.
void ExpectNoBoxBeforeTheMenu(const MenuRun &run)
{
    for (const ShownBox &box : run.boxes)
        ADD_FAILURE() << "a message before the menu: " << Utf8(box.caption) << " / " << Utf8(box.text);
}

// Follows an install run from its confirmation to the desktop question, counting the shell's
// replace questions (each answered Yes); gives the desktop question.
HWND RunToTheDesktopQuestion(const Started &program, HWND confirmation, int &replaceQuestions)
{
    replaceQuestions = 0;
    PressButton(confirmation, IDC_CONFIRM_START);
    for (DWORD start = GetTickCount(); StillRunning(program) && GetTickCount() - start < 180000; Sleep(20)) {
        HWND question = ReplaceQuestion(program);
        if (!question)
            continue;
        if (WindowText(question) == "質問" && IsMessageBox(question))
            return question;
        ++replaceQuestions;
        PressButton(question, IDYES);
        WaitForWindowGone(question);
    }
    ADD_FAILURE() << "no desktop question. On screen:\n" << DescribeScreen(program.processId);
    return nullptr;
}

// The copy held at the read of the 101st picture of the disc, and the program killed there;
// the power cut follows once the disc is back in place.
void CutMidCopy()
{
    ASSERT_NO_FATAL_FAILURE(KillSampleInstallMidCopy(true));
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\Unfinished")) << "the state folder's mark";
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\CP_Data.suk")) << "the state folder's copy list";
    PowerCut();
}

// After the cut mid-copy: the registry lost the mark, the state folder kept it. The next start
// asks the unfinished question; Yes installs again without one replace question.
void InstallAgainAfterTheCut()
{
    EXPECT_FALSE(UnfinishedMarkIsThere()) << "the power cut kept the registry's mark";
    EXPECT_FALSE(InstallPathIsThere());
    Started program = StartProgram(BenchBinDir() + "\\Install.exe", BenchBinDir());
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", program.processId);
    ASSERT_TRUE(prompt);
    PressButton(prompt, IDOK);
    HWND question = WaitForWindow("質問", "#32770", program.processId);
    ASSERT_TRUE(question) << DescribeScreen(program.processId);
    const string text = MessageBoxText(question);
    EXPECT_EQ(0u, text.find("前回のインストールが完了していません。\n" + folder + "\n\n")) << Utf8(text);
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), VisibleButtons(question));
    PressButton(question, IDYES);
    ASSERT_TRUE(WaitForWindowGone(question));
    AnswerMessageBox(program, "質問", "インストールを開始します。", IDYES);
    HWND settings = WaitForDialog(program, "インストール設定");
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(program, "確認");
    ASSERT_TRUE(confirmation);
    int replaceQuestions = 0;
    HWND desktop = RunToTheDesktopQuestion(program, confirmation, replaceQuestions);
    EXPECT_EQ(0, replaceQuestions) << "the shell asked whether to replace the run's own files";
    ASSERT_TRUE(desktop);
    PressButton(desktop, IDNO);
    EXPECT_EQ(0, WaitForExit(program, 60000));
    ExpectInstalledTree(folder, false);
    ExpectRecord(folder, false);
    ExpectRegistry(folder, false);
    EXPECT_TRUE(ListEntryIsThere());
    EXPECT_FALSE(UnfinishedMarkIsThere());
}

enum class Cut { atTheDesktopQuestion, afterAWholeRun };

struct WholeCut {
    const char *name;
    Cut cut;
};

const WholeCut wholeCuts[] = {
    {"at the desktop question", Cut::atTheDesktopQuestion},
    {"after a whole run", Cut::afterAWholeRun},
};

// A whole install, the power cut at its unanswered desktop question or after its end.
void CutAfterTheRecord(const WholeCut &point)
{
    ASSERT_TRUE(MakeDisc('D', true));
    HoldRegistrySaves();
    MenuRun run;
    HWND confirmation = OpenDefaultConfirmation(run, true);
    ASSERT_TRUE(confirmation);
    int replaceQuestions = 0;
    HWND desktop = RunToTheDesktopQuestion(run.launcher, confirmation, replaceQuestions);
    ASSERT_TRUE(desktop);
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(desktop));
    ASSERT_TRUE(InstallPathIsThere()) << "the run wrote its values";
    if (point.cut == Cut::afterAWholeRun) {
        PressButton(desktop, IDNO);
        ASSERT_EQ(0, WaitForExit(run.launcher, 60000));
    }
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\AN_Data.suk")) << "the state folder's record";
    EXPECT_FALSE(FileExistsAt(SampleStateFolder() + "\\Unfinished"));
    PowerCut();  // the program at its question goes with the machine
}

// After the cut: the registry lost the install-path value, the script's values and the list
// entry. The next start writes them again from the state folder's record without a word and
// offers the installed game's menu.
void RegistryBackAfterTheCut()
{
    EXPECT_FALSE(InstallPathIsThere()) << "the power cut kept the install-path value";
    EXPECT_FALSE(ListEntryIsThere()) << "the power cut kept the list entry";
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    ExpectNoBoxBeforeTheMenu(run);
    EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_GAME));
    EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL));
    EXPECT_FALSE(ControlVisible(run.menu, IDC_MENU_INSTALL)) << "no install over the game's own files";
    ExpectRegistry(folder, false);
    string command;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
    EXPECT_NE(string::npos, command.find("uninstall1.exe")) << Utf8(command);
    EXPECT_EQ(Utf8(folder), Utf8(RegistryValue(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation")));
    EXPECT_FALSE(UnfinishedMarkIsThere());
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

void RunWholeCut(const WholeCut &point)
{
    SCOPED_TRACE(point.name);
    if (Restarts() == 0) {
        ASSERT_NO_FATAL_FAILURE(CutAfterTheRecord(point));
        return;
    }
    ASSERT_EQ(1, Restarts());
    RegistryBackAfterTheCut();
}

TEST(PowerCut, MidCopyAsksTheUnfinishedQuestion)
{
    if (Restarts() == 0) {
        ASSERT_NO_FATAL_FAILURE(CutMidCopy());
        return;
    }
    ASSERT_EQ(1, Restarts());
    InstallAgainAfterTheCut();
}

TEST(PowerCut, AtTheDesktopQuestionWritesTheValuesAgain)
{
    RunWholeCut(RowNamed(wholeCuts, "at the desktop question"));
}
TEST(PowerCut, AfterAWholeRunWritesTheValuesAgain)
{
    RunWholeCut(RowNamed(wholeCuts, "after a whole run"));
}

// A clean uninstall from the menu, then the power cut: the uninstall's registry deletions are
// lost, its files stay gone. The next start finishes the uninstall without a box.
TEST(PowerCut, AfterACleanUninstallFinishesIt)
{
    if (Restarts() == 0) {
        ASSERT_TRUE(InstallSampleDisc(false));
        RestartTheMachine();  // the installation's registry reaches its files
        return;
    }
    if (Restarts() == 1) {
        HoldRegistrySaves();
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        Started program = PressMenuUninstall(run, sampleUninstaller);
        ASSERT_TRUE(program.process);
        const std::vector<ShownBox> boxes = UninstallToTheEnd(program);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ("アンインストールが無事終了致しました。", boxes.back().text);
        EXPECT_FALSE(InstallPathIsThere());
        EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\Removed")) << "the uninstall's own note of its end";
        PowerCut();
        return;
    }
    ASSERT_EQ(2, Restarts());
    EXPECT_TRUE(InstallPathIsThere()) << "the power cut lost none of the uninstall's deletions";
    EXPECT_TRUE(ListEntryIsThere());
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    ExpectNoBoxBeforeTheMenu(run);
    EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_INSTALL));
    EXPECT_FALSE(ControlVisible(run.menu, IDC_MENU_UNINSTALL));
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
    ExpectInstallationRemoved();
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale")) << "the script's HKCU key";
    EXPECT_FALSE(FolderExistsAt(SampleStateFolder())) << "the state folder stays after the finished uninstall";
    EXPECT_FALSE(FolderExistsAt(folder));
}

}  // namespace
