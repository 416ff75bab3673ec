// The take-backs of an unfinished installation on the real Install.exe, as the state folder
// leads them: a planted copy list and an install folder swapped for a link while the settings
// show, a whole run whose mark stayed and the No that follows, a power cut in the bitmap
// rounds, and the disc taken out during the recovery install.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/program_kills.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/links.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;  // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = defaultMakerFolder;
const char markName[] = "UnfinishedInstall";
const char wholeTakeBackText[] = "パソコンはインストール前の状態に戻しました。";

// A run of the sample disc killed mid-copy, held at the read of its 101st picture: the files
// so far, the copy list without its end, the mark in the state folder and the registry.
void KillMidCopy()
{
    ASSERT_NO_FATAL_FAILURE(KillSampleInstallMidCopy(false));
    ASSERT_TRUE(FileExistsAt(SampleStateFolder() + "\\Unfinished")) << "the state folder's mark";
}

// The next start up to its unfinished question about the sample install folder, unanswered.
HWND StartToTheUnfinishedQuestion(Started &program)
{
    program = StartProgram(BenchBinDir() + "\\Install.exe", BenchBinDir());
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", program.processId);
    if (!prompt)
        return nullptr;
    PressButton(prompt, IDOK);
    HWND question = WaitForBox(program, "質問");
    EXPECT_TRUE(question) << DescribeScreen(program.processId);
    if (question) {
        EXPECT_EQ(0u, MessageBoxText(question).find("前回のインストールが完了していません。\n" + folder + "\n"))
            << Utf8(MessageBoxText(question));
    }
    return question;
}

// No at the unfinished question: the take-back, then the launch menu, which is quit. Fails
// on any message between them.
void NoToTheMenu(Started &program, HWND question)
{
    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForWindowGone(question));
    HWND menu = WaitForDialog(program, "起動メニュー", 120000);
    ASSERT_TRUE(menu) << DescribeScreen(program.processId);
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(program));
}

// Yes at the unfinished question, and the install's settings.
HWND YesToTheSettings(Started &program, HWND question)
{
    PressButton(question, IDYES);
    if (!WaitForWindowGone(question))
        return nullptr;
    AnswerMessageBox(program, "質問", "インストールを開始します。", IDYES);
    return WaitForDialog(program, "インストール設定");
}

// From the confirmation to the program's end: the start pressed, No at the desktop question.
// Fails on a replace question.
void RunToTheEnd(Started &program, HWND confirmation)
{
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND desktop = WaitForBox(program, "質問", 240000);
    ASSERT_TRUE(desktop) << DescribeScreen(program.processId);
    ASSERT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(desktop));
    PressButton(desktop, IDNO);
    EXPECT_EQ(0, WaitForExit(program, 60000));
}

// The unfinished installation's copy list in the record folder replaced by one naming a file
// of the system's folder and, through the install folder, files of the game's names; while
// the settings show, the install folder renamed away and a link to another folder put in
// its place; the player installs elsewhere. The take-back of the unfinished installation
// never reaches through the link, nor follows the planted list.
TEST(StateTakeBack, APlantedListAndALinkAtTheSettingsDeleteNothingOutside)
{
    ASSERT_NO_FATAL_FAILURE(KillMidCopy());
    const string victim = "C:\\windows\\system32\\victim.dll";
    ASSERT_TRUE(WriteFileBytes(victim, "another program's library"));
    const string outside = "C:\\Outside";
    const FileTable outsideFiles = {{"victim.dll", "another program's library"},
                                    {"Brimvale.exe", ReadFileBytes("D:\\data\\Brimvale.exe")},
                                    {"readme.txt", ReadFileBytes("D:\\data\\readme.txt")}};
    ASSERT_TRUE(PutFiles(outside, outsideFiles));
    const string planted = victim + "\n\n" + CopyListOf(folder, {"victim.dll", "Brimvale.exe", "readme.txt"});
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\CP_Data.suk", DecodeSukBytes(planted)));

    Started program;
    HWND question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    HWND settings = YesToTheSettings(program, question);
    ASSERT_TRUE(settings);
    // While the settings wait for the player: the folder renamed away, a link in its place.
    string output;
    ASSERT_EQ(0, RunOnHost({"mv", "-T", UnixPath(folder), UnixPath(folder) + ".moved"}, &output)) << output;
    ASSERT_TRUE(MakeDirectoryLink(folder, outside));
    const string elsewhere = "C:\\Games";
    ASSERT_TRUE(MakeFolders(elsewhere));
    ASSERT_TRUE(SetDlgItemTextA(settings, IDC_SETTINGS_DESTINATION, elsewhere.c_str()));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    ASSERT_FALSE(AnswerMessageBox(program, "新規フォルダ作成", nullptr, IDOK).empty());
    HWND confirmation = WaitForDialog(program, "確認");
    ASSERT_TRUE(confirmation);
    ASSERT_NO_FATAL_FAILURE(RunToTheEnd(program, confirmation));

    EXPECT_EQ("another program's library", ReadFileBytes(victim)) << "the system's folder keeps its file";
    EXPECT_EQ(outsideFiles, FilesWithBytes(outside)) << "what the link leads to stays";
    EXPECT_TRUE(AttributesOf(folder) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link stays";
    ExpectInstalledTree(elsewhere + "\\ぷるえもなか\\Brimvale", false);
    EXPECT_TRUE(RemoveDirectoryLink(folder));
}

// A whole run up to its links, whose mark's clearing a power cut lost while the values it
// wrote before the install-path value had reached the disk: the state folder's mark put back,
// the registry's mark as it was flushed, the install-path value and the list entry gone. No
// at the next start's question takes back the links and values that the record names; the
// player's own link and value stay.
TEST(StateTakeBack, NoAfterAWholeRunWhoseMarkStayedTakesItsLinksAndValuesBack)
{
    const string menuFolder = ProgramsFolder() + "\\ぷるぇもなか\\ブリムベイル";
    const string playersLink = menuFolder + "\\マイリンク.lnk";
    const string hkcuKey = "Software\\Puruemonaka\\Brimvale";
    if (Restarts() == 0) {
        ASSERT_TRUE(InstallSampleDisc(true));
        ExpectShortcuts(folder, true);
        ExpectRegistry(folder, false);
        ASSERT_TRUE(PutFiles("C:\\PlayersOwn", {{"notes.txt", "the player's"}}));
        ASSERT_TRUE(MakeShellLink(playersLink, "C:\\PlayersOwn\\notes.txt"));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "PlayersOwn", "kept"));
        ASSERT_TRUE(WriteFileBytes(SampleStateFolder() + "\\Unfinished", folder));
        ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeA(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, markName, folder));
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, sampleInstallKey, 0, KEY_SET_VALUE, &key));
        EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, "InstallDir"));
        RegCloseKey(key);
        RestartTheMachine();  // what is left reaches the registry's files
        return;
    }
    ASSERT_EQ(1, Restarts());
    Started program;
    HWND question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    ASSERT_NO_FATAL_FAILURE(NoToTheMenu(program, question));

    EXPECT_EQ(set<string>{"マイリンク.lnk"}, FilesBelow(menuFolder))
        << "the installation's links, アンインストール among them";
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk")) << "the desktop link";
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, hkcuKey.c_str())) << "the recorded HKCU key";
    for (const char *name : {"SourceDir", "Version", "InstallType"})
        EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, name)) << name;
    EXPECT_EQ("kept", RegistryValue(HKEY_LOCAL_MACHINE, sampleInstallKey, "PlayersOwn"));
    EXPECT_FALSE(UnfinishedMarkIsThere());
    EXPECT_FALSE(FolderExistsAt(folder));
    EXPECT_FALSE(FolderExistsAt(SampleStateFolder()));
}

// A power cut while the bitmap rounds run (the disc's picture held at its fourth opening: the
// copy's own, then the rounds'), then the next start's answer.
struct BitmapCut {
    const char *name;
    int answer;  // at the unfinished question
};

const BitmapCut bitmapCuts[] = {
    {"No", IDNO},
    {"Yes", IDYES},
};

void RunBitmapCut(const BitmapCut &cut)
{
    SCOPED_TRACE(cut.name);
    if (Restarts() == 0) {
        {
            MountsOfTest mounts;
            ASSERT_TRUE(MakeDisc('D', true));
            bool ok = true;
            const FaultMount disc = PutDiscBehindFaultFs({"read", "hold:3:opens", "data/Install_1.bmp"}, &ok);
            ASSERT_TRUE(ok);
            HoldRegistrySaves();
            MenuRun run;
            HWND confirmation = OpenDefaultConfirmation(run, true);
            ASSERT_TRUE(confirmation);
            PressButton(confirmation, IDC_CONFIRM_START);
            ASSERT_EQ("data/Install_1.bmp", WaitForHeldRead(disc, 240000));
            ASSERT_NO_FATAL_FAILURE(KillHeldProgram(disc, "Install.exe", run.launcher));
        }
        EXPECT_FALSE(FileExistsAt(makerRoot + "\\Install_1.bmp")) << "a bitmap round wrote in the maker folder";
        PowerCut();
        return;
    }
    ASSERT_EQ(1, Restarts());
    EXPECT_FALSE(FileExistsAt(makerRoot + "\\Install_1.bmp")) << "the power cut left the round's picture";
    Started program;
    HWND question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    if (cut.answer == IDYES) {
        HWND settings = YesToTheSettings(program, question);
        ASSERT_TRUE(settings);
        PressButton(settings, IDC_SETTINGS_INSTALL);
        HWND confirmation = WaitForDialog(program, "確認");
        ASSERT_TRUE(confirmation);
        ASSERT_NO_FATAL_FAILURE(RunToTheEnd(program, confirmation));
        ExpectInstalledTree(folder, false);
    } else {
        ASSERT_NO_FATAL_FAILURE(NoToTheMenu(program, question));
        EXPECT_FALSE(FolderExistsAt(makerRoot));
        EXPECT_FALSE(FolderExistsAt(SampleStateFolder()));
    }
    EXPECT_FALSE(FileExistsAt(makerRoot + "\\Install_1.bmp"));
    EXPECT_FALSE(FileExistsAt(folder + "\\Install_1.bmp"));
    EXPECT_FALSE(FileExistsAt(SampleStateFolder() + "\\Install_1.bmp")) << "the state folder's copy";
}

TEST(StateTakeBack, APowerCutInTheBitmapRoundsThenNoLeavesNoPicture)
{
    RunBitmapCut(RowNamed(bitmapCuts, "No"));
}
TEST(StateTakeBack, APowerCutInTheBitmapRoundsThenYesLeavesNoPicture)
{
    RunBitmapCut(RowNamed(bitmapCuts, "Yes"));
}

// The recovery install with the disc taken out at its settings, then Cancel at the copy's
// fault: the take-back cannot list the disc, so it is not whole; the player is not told that
// the machine is as before, and the marks and the state folder's copy list stay for the next
// start, which asks again.
TEST(StateTakeBack, TheDiscGoneInTheRecoveryInstallKeepsTheMark)
{
    ASSERT_NO_FATAL_FAILURE(KillMidCopy());
    string discOnHost;  // the folder that the drive's link leads to
    ASSERT_EQ(0, RunOnHost({"realpath", "-z", UnixPath("D:\\")}, &discOnHost));
    discOnHost = discOnHost.c_str();
    Started program;
    HWND question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    HWND settings = YesToTheSettings(program, question);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(RemoveDriveMapping('D'));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(program, "確認");
    ASSERT_TRUE(confirmation) << DescribeScreen(program.processId);
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND fault = WaitForBox(program, "エラー", 60000);
    ASSERT_TRUE(fault) << DescribeScreen(program.processId);
    PressButton(fault, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(fault));
    HWND stopped = WaitForBox(program, "インストール中止", 60000);
    ASSERT_TRUE(stopped) << DescribeScreen(program.processId);
    EXPECT_EQ(string::npos, MessageBoxText(stopped).find(wholeTakeBackText)) << Utf8(MessageBoxText(stopped));
    PressButton(stopped, IDOK);
    EXPECT_EQ(0, WaitForExit(program, 60000));

    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\Unfinished")) << "the state folder's mark";
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\CP_Data.suk")) << "the state folder's copy list";
    EXPECT_TRUE(UnfinishedMarkIsThere()) << "the registry's mark";

    // The disc back: the next start still finds the unfinished installation, and its No
    // takes it back whole.
    ASSERT_TRUE(MapDriveTo('D', discOnHost, "BRIMVALE"));
    question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    ASSERT_NO_FATAL_FAILURE(NoToTheMenu(program, question));
    EXPECT_FALSE(FolderExistsAt(makerRoot));
    EXPECT_FALSE(UnfinishedMarkIsThere());
}

// Another run of the game's install or uninstall holds the game's run hold (the test itself
// holds it, as a running uninstall1.exe would): No at the unfinished question takes nothing
// back and says why; the next start, the hold gone, asks again and takes it back.
TEST(StateTakeBack, NoWhileAnotherRunOfTheGameGoesOnTakesNothingBack)
{
    ASSERT_NO_FATAL_FAILURE(KillMidCopy());
    const set<string> before = FilesBelow(folder);
    HANDLE hold = CreateMutexA(nullptr, TRUE, "Global\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir");
    ASSERT_TRUE(hold);
    ASSERT_NE(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError()) << "no run holds it before the test";
    Started program;
    HWND question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForWindowGone(question));
    const string refusal = AnswerMessageBox(program, "お願い", nullptr, IDOK);
    EXPECT_NE(string::npos, refusal.find("が起動しています！")) << Utf8(refusal);
    HWND menu = WaitForDialog(program, "起動メニュー", 60000);
    ASSERT_TRUE(menu) << DescribeScreen(program.processId);
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(program));
    EXPECT_EQ(before, FilesBelow(folder)) << "nothing taken back";
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\Unfinished")) << "the state folder's mark";
    ReleaseMutex(hold);
    CloseHandle(hold);

    question = StartToTheUnfinishedQuestion(program);
    ASSERT_TRUE(question);
    ASSERT_NO_FATAL_FAILURE(NoToTheMenu(program, question));
    EXPECT_FALSE(FolderExistsAt(makerRoot));
    EXPECT_FALSE(UnfinishedMarkIsThere());
}

}  // namespace
