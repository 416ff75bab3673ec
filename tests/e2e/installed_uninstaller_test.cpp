// The installed uninstaller, AN\uninstall1.exe, after a real installation of the sample disc:
// started by the launch menu, directly, and through the command line of the system's list
// of programs, with and without the disc; its questions, both modes, the refusal while the
// game runs and the missing record; and that nothing of the installation, itself included,
// is left behind.
#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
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

const string folder = sampleInstallFolder;
const string makerFolder = folder.substr(0, folder.rfind('\\'));

DWORD RegistryNumber(HKEY root, const char *key, const char *name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    return value;
}

// Starts the sample installation's uninstaller and answers its opening question.
Started StartAnswering(int button)
{
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    if (copy.process)
        AnswerMessageBox(copy, "質問", "アンインストールを開始します。", button);
    return copy;
}

// The places of the user that a test fills before the uninstall: a save the game made and a
// note of the user's own.
void PlaceLaterFiles()
{
    ASSERT_TRUE(MakeFolders(folder + "\\save"));
    ASSERT_TRUE(WriteFileBytes(folder + "\\save\\save01.sav", "made by the game"));
    ASSERT_TRUE(WriteFileBytes(folder + "\\save\\save09.sav", "made by the game"));
    ASSERT_TRUE(WriteFileBytes(folder + "\\メモ.txt", "the user's own"));
}

// Nothing of the installation outside the install folder is left, the uninstaller's copy
// included.
void ExpectNothingOutsideLeft()
{
    ExpectInstallationRemoved();
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the temp copy to go", 10000))
        << "left in the temp folder: " << (UninstallerCopiesInTemp().empty() ? "" : *UninstallerCopiesInTemp().begin());
}

TEST(InstalledUninstaller, TheInstallationListsItselfInTheSystemsPrograms)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const char *entry = sampleUninstallEntry;
    const std::pair<const char *, string> texts[] = {
        {"DisplayName", "ブリムベイル"},
        {"UninstallString", "\"" + SampleStateUninstaller() + "\""},
        {"DisplayIcon", folder + "\\Brimvale.exe"},
        {"InstallLocation", folder},
        {"Publisher", "ぷるえもなか"},
    };
    for (const auto &text : texts) {
        string value;
        EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, entry, text.first, &value)) << text.first;
        EXPECT_EQ(Utf8(text.second), Utf8(value)) << text.first;
    }
    EXPECT_EQ(1u, RegistryNumber(HKEY_LOCAL_MACHINE, entry, "NoModify"));
    EXPECT_EQ(1u, RegistryNumber(HKEY_LOCAL_MACHINE, entry, "NoRepair"));
    // The uninstaller and its own data lie in the record folder with the record, and in the
    // state folder, whose uninstaller the entry starts.
    for (const string &uninstaller : {string(sampleUninstaller), SampleStateUninstaller()}) {
        EXPECT_TRUE(FileExistsAt(uninstaller)) << uninstaller;
        EXPECT_EQ(ReadFileBytes(BenchBinDir() + "\\uninstall1.exe"), ReadFileBytes(uninstaller)) << uninstaller;
    }
    EXPECT_TRUE(FileExistsAt(folder + "\\AN\\UN_Data.suk"));
    EXPECT_TRUE(FileExistsAt(SampleStateFolder() + "\\UN_Data.suk"));
}

TEST(InstalledUninstaller, TheLaunchMenuStartsItAndCompleteDeletionLeavesOnlyTheUsersFile)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    ASSERT_NO_FATAL_FAILURE(PlaceLaterFiles());
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL));
    PressButton(run.menu, IDC_MENU_UNINSTALL);
    EXPECT_EQ(0, WaitForExit(run.launcher, 30000)) << "the launcher ends once it started the uninstaller";
    Started copy = WaitForUninstallerCopy();
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));

    // The saves have listed extensions; the user's note stays, and with it its folders.
    EXPECT_EQ(FilesBelow(folder), set<string>{"メモ.txt"});
    EXPECT_EQ(FoldersBelow(folder), set<string>{}) << "the record folder and every emptied folder go";
    EXPECT_FALSE(FileExistsAt(sampleUninstaller));
    ExpectNothingOutsideLeft();
    ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
}

// What the installation did not make survives beside what it made: the user's note in the
// record folder (which then stays, without the record and the uninstaller), and another
// program's entry in the list of programs.
TEST(InstalledUninstaller, WhatTheUserPutBesideTheRecordSurvives)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\メモ.txt", "the user's own"));
    PutOtherUninstallEntry();
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    EXPECT_EQ(FilesBelow(folder), set<string>{"AN\\メモ.txt"});
    EXPECT_EQ("the user's own", ReadFileBytes(folder + "\\AN\\メモ.txt"));
    ExpectOtherUninstallEntryKept();
    ExpectNothingOutsideLeft();
}

TEST(InstalledUninstaller, WithoutTheDiscTheProgramsListCommandRemovesEverything)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    string command;
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
    TakeOutDisc('D');
    // The command line as the system's list runs it, from a working folder of its own.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, "C:\\windows",
                               &startup, &info));
    CloseHandle(info.hThread);
    Started first;
    first.process = info.hProcess;
    first.processId = info.dwProcessId;
    EXPECT_EQ(0, WaitForExit(first, 15000));
    Started copy = WaitForUninstallerCopy();
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    EXPECT_FALSE(FolderExistsAt(folder));
    EXPECT_FALSE(FolderExistsAt(makerFolder)) << "the emptied maker folder";
    EXPECT_TRUE(FolderExistsAt("C:\\Program Files"));
    ExpectNothingOutsideLeft();
}

TEST(InstalledUninstaller, KeepingTheSaveDataWithoutTheDiscKeepsTheSaveFolder)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_NO_FATAL_FAILURE(PlaceLaterFiles());
    TakeOutDisc('D');
    Started copy = StartInstalledUninstaller(sampleUninstaller, folder + "\\AN");
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_KEEP_SAVES));
    // The listed save and the one the game made beside it stay, as in the launcher's uninstall.
    EXPECT_EQ(FilesBelow(folder), (set<string>{"save\\save01.sav", "save\\save09.sav", "メモ.txt"}));
    EXPECT_EQ(FoldersBelow(folder), set<string>{"save"});
    EXPECT_FALSE(FileExistsAt(sampleUninstaller));
    ExpectNothingOutsideLeft();
}

// Without a temp folder to make its hand-over folder in, the uninstaller runs where it is:
// the same uninstall, and what its own running file keeps is left to the system's next
// start, its file first, then each folder (removed then only when empty).
TEST(InstalledUninstaller, WithoutATempFolderItUninstallsFromWhereItRuns)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_TRUE(WriteFileBytes(folder + "\\メモ.txt", "the user's own"));
    {
        WindowsTempAway noTemp;
        ASSERT_TRUE(noTemp.away);
        Started program = StartProgram(sampleUninstaller, "C:\\");
        ASSERT_NO_FATAL_FAILURE(UninstallThrough(program, IDC_UNINSTALL_COMPLETE));
    }
    EXPECT_TRUE(UninstallerCopiesInTemp().empty()) << "a copy was made after all";
    EXPECT_EQ(FilesBelow(folder), (set<string>{"AN\\uninstall1.exe", "メモ.txt"})) << "only its own file is left";
    const std::vector<string> expected = {sampleUninstaller, folder + "\\AN", folder, makerFolder};
    std::vector<string> pending = PendingDeletions();
    ASSERT_EQ(expected.size(), pending.size());
    for (size_t i = 0; i < pending.size(); ++i)
        EXPECT_EQ(Utf8(expected[i]), Utf8(pending[i])) << i;
    ExpectInstallationRemoved();
}

// A copy of the record folder elsewhere (a backup of the game's folder, say) names another
// install folder than its own: its uninstaller refuses and deletes nothing, here or there.
TEST(InstalledUninstaller, ARecordFolderCopiedElsewhereDeletesNothing)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    const string backup = "C:\\Backup\\Brimvale";
    ASSERT_TRUE(CopyTree(folder, backup));
    const set<string> installed = FilesBelow(folder);
    const set<string> copied = FilesBelow(backup);
    Started copy = StartInstalledUninstaller(backup + "\\AN\\uninstall1.exe");
    ASSERT_TRUE(copy.process);
    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDYES);
    AnswerMessageBox(copy, "エラー", ("アンインストール情報が一致しないため、アンインストールを中止しました。\n" + backup).c_str(),
                     IDOK);
    long exitCode = -1;
    const std::vector<string> rest = WindowsUntilExit(copy, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the refusal: " << Utf8(rest[0]);
    EXPECT_EQ(FilesBelow(folder), installed);
    EXPECT_EQ(FilesBelow(backup), copied);
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
}

TEST(InstalledUninstaller, QuittingTheSettingsDeletesNothing)
{
    ASSERT_TRUE(InstallSampleDisc(true));
    const set<string> before = FilesBelow(folder);
    Started copy = StartAnswering(IDYES);
    ASSERT_TRUE(copy.process);
    HWND settings = WaitForWindow("アンインストールの設定", "#32770", copy.processId);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(ButtonChecked(settings, IDC_UNINSTALL_COMPLETE));
    PressButton(settings, IDC_UNINSTALL_QUIT);
    AnswerMessageBox(copy, "質問", "アンインストールを終了しても宜しいですか？", IDYES);
    EXPECT_EQ(0, WaitForExit(copy, 30000));
    EXPECT_EQ(FilesBelow(folder), before) << "nothing deleted, the record and the uninstaller kept";
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the temp copy to go", 10000));
}

TEST(InstalledUninstaller, AnsweringNoToTheQuestionDeletesNothing)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const set<string> before = FilesBelow(folder);
    Started copy = StartAnswering(IDNO);
    ASSERT_TRUE(copy.process);
    EXPECT_EQ(0, WaitForExit(copy, 30000));
    EXPECT_EQ(FilesBelow(folder), before);
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
}

TEST(InstalledUninstaller, TheRunningGameRefusesTheUninstall)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const set<string> before = FilesBelow(folder);
    HWND game = OpenGameWindow();
    ASSERT_TRUE(game);
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    ASSERT_TRUE(copy.process);
    AnswerMessageBox(copy, "お願い",
                     "ブリムベイル が起動しています！\n"
                     "ブリムベイル を終了させてからアンインストールを実行してください",
                     IDOK);
    long exitCode = -1;
    const std::vector<string> rest = WindowsUntilExit(copy, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the notice: " << Utf8(rest[0]);
    DestroyWindow(game);
    EXPECT_EQ(FilesBelow(folder), before);
}

// Each record file missing in turn: the warning names it, no file is deleted, and the
// installation is forgotten (the install-path value and the list entry, nothing else), so
// that the next start offers the installation the message asks for. Without its own data the
// uninstaller finds the value's location through the list entry that starts it.
TEST(InstalledUninstaller, AMissingRecordFileIsReportedAndTheInstallationForgotten)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    // The record is read from the state folder: a file missing there is what is reported.
    const string backup = "C:\\record-backup";
    const string state = SampleStateFolder();
    ASSERT_TRUE(CopyTree(folder + "\\AN", backup));
    ASSERT_TRUE(CopyTree(state, backup + "-state"));
    // The list entry as far as the uninstaller reads it: which program it starts, and where.
    string command;
    string location;
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation", &location));
    for (const char *name : {"CP_Data.suk", "AN_Data.suk", "UN_Data.suk"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(CopyTree(backup, folder + "\\AN"));
        ASSERT_TRUE(CopyTree(backup + "-state", state));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", folder));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", command));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation", location));
        const string path = state + "\\" + name;
        ASSERT_TRUE(DeleteFileA(path.c_str()));
        const set<string> before = FilesBelow(folder);
        Started copy = StartAnswering(IDYES);
        ASSERT_TRUE(copy.process);
        const string shown = path + "　ファイルが見つかりません！！";
        AnswerMessageBox(copy, "警告！！", shown.c_str(), IDOK);
        AnswerMessageBox(copy, "お願い！！", "完全に削除したい時はもう一度インストールしてください", IDOK);
        long exitCode = -1;
        const std::vector<string> rest = WindowsUntilExit(copy, &exitCode);
        EXPECT_EQ(0, exitCode);
        EXPECT_TRUE(rest.empty()) << "shown after the warnings: " << Utf8(rest[0]);
        EXPECT_EQ(FilesBelow(folder), before) << "no file deleted";
        string installPath;
        EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &installPath));
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale")) << "nothing else";
        EXPECT_TRUE(FileExistsAt(ProgramsFolder() + "\\ぷるぇもなか\\ブリムベイル\\ブリムベイル.lnk"));
    }
    // The installation the message asks for.
    ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
}

}  // namespace
