// The uninstall run of the real Install.exe after a real installation of the sample disc:
// dialog 110, the deletion under both modes, the closing removals, the missing-record
// warnings and the refusal while the game runs. Each case installs in a prefix of its own.
#include "resources/resource.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;
const string makerShortcuts = "\\ぷるぇもなか";

// Files that the game makes at run time and that the user puts into the install folder.
void PlaceLaterFiles()
{
    for (const char *file : {"save\\save01.sav", "save\\system.cfg", "save\\save09.sav"}) {
        ASSERT_TRUE(MakeFolders(folder + "\\save"));
        ASSERT_TRUE(WriteFileBytes(folder + "\\" + file, "made by the game"));
    }
    ASSERT_TRUE(WriteFileBytes(folder + "\\メモ.txt", "the user's own"));
}

// The captions of the program's windows until it ends, its main window ("インストール",
// full screen over the backdrop) left out.
std::vector<string> DialogsUntilExit(MenuRun &run, long *exitCode)
{
    std::vector<string> captions = WindowsUntilExit(run.launcher, exitCode);
    captions.erase(std::remove(captions.begin(), captions.end(), string("インストール")), captions.end());
    return captions;
}

// Runs the uninstall from dialog 110 with the mode's radio button to its closing notice.
void RunUninstall(MenuRun &run, int modeButton)
{
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(ChooseRadioButton(settings, modeButton));
    PressButton(settings, IDC_UNINSTALL_START);
    HWND notice = WaitForBox(run.launcher, "御待たせ致しました", 120000);
    ASSERT_TRUE(notice);
    EXPECT_EQ("アンインストールが無事終了致しました。", MessageBoxText(notice));
    HWND main = MainWindowOf(run.launcher);
    ASSERT_TRUE(main);
    EXPECT_EQ("アンインストール終了", WindowText(main));
    // The closing removals ran before the notice.
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    PressButton(notice, IDOK);
    EXPECT_EQ(0, WaitForExit(run.launcher, 30000));
}

// What the installation made, before any uninstall.
void ExpectInstalled()
{
    EXPECT_TRUE(FileExistsAt(folder + "\\Brimvale.exe"));
    EXPECT_TRUE(FileExistsAt(folder + "\\AN\\CP_Data.suk"));
    EXPECT_TRUE(FileExistsAt(folder + "\\AN\\AN_Data.suk"));
    EXPECT_TRUE(FileExistsAt(folder + "\\AN\\UN_Data.suk"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    EXPECT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_TRUE(FileExistsAt(ProgramsFolder() + makerShortcuts + "\\ブリムベイル\\ブリムベイル.lnk"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale"));
}

TEST(UninstallRun, CompleteDeletionLeavesOnlyTheUsersOwnFiles)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    ExpectInstalled();
    ASSERT_NO_FATAL_FAILURE(PlaceLaterFiles());
    PutOtherUninstallEntry();
    MenuRun run;
    ASSERT_NO_FATAL_FAILURE(RunUninstall(run, IDC_UNINSTALL_COMPLETE));
    ExpectOtherUninstallEntryKept();
    // save09.sav, save01.sav and system.cfg have listed extensions; the user's file stays.
    EXPECT_EQ(FilesBelow(folder), set<string>{"メモ.txt"});
    EXPECT_EQ(FoldersBelow(folder), set<string>{}) << "no emptied folder is left";
    EXPECT_TRUE(FolderExistsAt(folder.substr(0, folder.rfind('\\')))) << "the maker folder holds the user's file";
    ExpectInstallationRemoved();
    ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
}

TEST(UninstallRun, KeepingTheSaveDataKeepsTheSaveFolder)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    ASSERT_NO_FATAL_FAILURE(PlaceLaterFiles());
    ASSERT_TRUE(DeleteFileA((folder + "\\メモ.txt").c_str()));
    MenuRun run;
    ASSERT_NO_FATAL_FAILURE(RunUninstall(run, IDC_UNINSTALL_KEEP_SAVES));
    // The listed saves, and the one the game made beside them that the list does not name.
    EXPECT_EQ(FilesBelow(folder), (set<string>{"save\\save01.sav", "save\\system.cfg", "save\\save09.sav"}));
    EXPECT_EQ(FoldersBelow(folder), set<string>{"save"});
    ExpectInstallationRemoved();
}

TEST(UninstallRun, WithoutAnythingOfTheUsersTheInstallFolderGoes)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    MenuRun run;
    ASSERT_NO_FATAL_FAILURE(RunUninstall(run, IDC_UNINSTALL_COMPLETE));
    EXPECT_FALSE(FolderExistsAt(folder));
    EXPECT_FALSE(FolderExistsAt(folder.substr(0, folder.rfind('\\')))) << "the emptied maker folder";
    EXPECT_TRUE(FolderExistsAt("C:\\Program Files"));
    ExpectInstallationRemoved();
}

TEST(UninstallRun, TheSettingsAskForAModeAndQuittingDeletesNothing)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    set<string> before = FilesBelow(folder);
    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    EXPECT_EQ("アンインストール開始", ControlText(settings, IDC_UNINSTALL_START));
    EXPECT_EQ("アンインストール終了", ControlText(settings, IDC_UNINSTALL_QUIT));
    EXPECT_EQ("完全に消す", ControlText(settings, IDC_UNINSTALL_COMPLETE));
    EXPECT_EQ("SAVEデータを残して消す", ControlText(settings, IDC_UNINSTALL_KEEP_SAVES));
    EXPECT_TRUE(ButtonChecked(settings, IDC_UNINSTALL_COMPLETE));
    EXPECT_FALSE(ButtonChecked(settings, IDC_UNINSTALL_KEEP_SAVES));
    EXPECT_EQ(0, GetWindowLongA(settings, GWL_STYLE) & WS_SYSMENU) << "no close box";
    // Enter and Esc neither start nor end anything.
    PostMessageA(settings, WM_COMMAND, IDOK, 0);
    PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));

    // No mode selected: the notice, and the dialog stays.
    SendMessageA(GetDlgItem(settings, IDC_UNINSTALL_COMPLETE), BM_SETCHECK, BST_UNCHECKED, 0);
    PressButton(settings, IDC_UNINSTALL_START);
    EXPECT_EQ("アンインストールモードのどちらかを選択してください",
              AnswerMessageBox(run.launcher, "お願い", nullptr, IDOK));
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));

    // Quitting asks; No keeps the dialog, Yes ends the program.
    PressButton(settings, IDC_UNINSTALL_QUIT);
    EXPECT_EQ("アンインストールを終了しても宜しいですか？",
              AnswerMessageBox(run.launcher, "質問", nullptr, IDNO));
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));
    PressButton(settings, IDC_UNINSTALL_QUIT);
    AnswerMessageBox(run.launcher, "質問", "アンインストールを終了しても宜しいですか？", IDYES);
    long exitCode = -1;
    std::vector<string> rest = DialogsUntilExit(run, &exitCode);
    EXPECT_EQ(0, exitCode);
    for (const string &caption : rest)
        EXPECT_TRUE(caption == "アンインストールの設定" || caption == "質問") << Utf8(caption);

    EXPECT_EQ(FilesBelow(folder), before) << "nothing deleted, the record kept";
    ExpectInstalled();
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
}

TEST(UninstallRun, AMissingCopyListIsReportedAndOnlyTheInstallPathIsForgotten)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    // The record is read from the state folder: a file missing there is what is reported.
    const string copyListPath = SampleStateFolder() + "\\CP_Data.suk";
    ASSERT_TRUE(DeleteFileA(copyListPath.c_str()));
    set<string> before = FilesBelow(folder);

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    AnswerMessageBox(run.launcher, "質問", "アンインストールを開始します。", IDYES);
    AnswerMessageBox(run.launcher, "警告！！", (copyListPath + "　ファイルが見つかりません！！").c_str(), IDOK);
    AnswerMessageBox(run.launcher, "お願い！！", "完全に削除したい時はもう一度インストールしてください", IDOK);
    long exitCode = -1;
    std::vector<string> rest = DialogsUntilExit(run, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the warnings: " << Utf8(rest[0]);

    EXPECT_EQ(FilesBelow(folder), before) << "no file deleted";
    // The install path is forgotten; its key keeps the game's other values (no record says
    // which install type wrote them).
    string installPath;
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &installPath))
        << "the install-path value";
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry)) << "the installation is forgotten";
    EXPECT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
}

// The record and the installed uninstaller go last of all: a run stopped once its walk has
// begun leaves them, with the install-path value and the list entry, for the next run. The
// walk is held at its listing of the game's prg folder (faultfs, from the Program Files
// folder down, from before the install with the fault off: the install and maker folders are
// then the ones the state folder names) and the program ended there.
TEST(UninstallRun, TheRecordOutlastsTheStartOfTheDeletion)
{
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount tree = PutTreeBehindFaultFs("C:\\Program Files", {"readdir", "hold", "*/Brimvale/prg"}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ClearFault(tree));
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_TRUE(SetFault(tree));
    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_UNINSTALL_START);
    const string held = WaitForHeldRead(tree);
    TerminateProcess(run.launcher.process, 1);
    // The held listing goes on only once the program is ended: nothing of it runs after.
    ASSERT_TRUE(ClearFault(tree));
    WaitForExit(run.launcher, 10000);
    ASSERT_NE(string::npos, held.find("/Brimvale/prg")) << "no listing of the walk held: " << held;
    for (const char *name : {"CP_Data.suk", "AN_Data.suk", "UN_Data.suk", "uninstall1.exe"})
        EXPECT_TRUE(FileExistsAt(folder + "\\AN\\" + name)) << name;
    string installPath;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &installPath));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
}

TEST(UninstallRun, TheRunningGameRefusesTheUninstall)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    set<string> before = FilesBelow(folder);
    HWND game = OpenGameWindow();
    ASSERT_TRUE(game);

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    AnswerMessageBox(run.launcher, "お願い",
                     "ブリムベイル が起動しています！\n"
                     "ブリムベイル を終了させてからアンインストールを実行してください",
                     IDOK);
    long exitCode = -1;
    std::vector<string> rest = DialogsUntilExit(run, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the notice: " << Utf8(rest[0]);
    DestroyWindow(game);
    EXPECT_EQ(FilesBelow(folder), before);
    ExpectInstalled();
}

}  // namespace
