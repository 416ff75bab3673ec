// Where the real Install.exe installs to: the settings' default destination is the system's
// folder for programs whatever the user's desktop folder says, and a maker, install or record
// folder that a user made a link to another program's folder (on the Unix side, as Wine
// links) is refused before anything is written through it.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/case_table.h"
#include "tests/bench/host.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using std::string;

const string folder = sampleInstallFolder;                      // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));  // C:\Program Files\ぷるえもなか
const string recordFolder = folder + "\\AN";

// Sets the user's desktop folder, in both keys where the shell keeps it.
bool SetUsersDesktop(const string &path)
{
    for (const char *key : {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"})
        if (!SetRegistryString(HKEY_CURRENT_USER, key, "Desktop", path))
            return false;
    return true;
}

TEST(Destination, TheDefaultIsTheSystemsProgramFolderWhateverTheDesktopSays)
{
    // A desktop on another drive, in a folder the user made and owns.
    ASSERT_TRUE(MakeFolders("E:\\Desk"));
    ASSERT_TRUE(SetUsersDesktop("E:\\Desk"));
    ASSERT_EQ("E:\\Desk", DesktopFolder()) << "the shell does not give the desktop set";
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    EXPECT_EQ("C:\\Program Files", ControlText(settings, IDC_SETTINGS_DESTINATION));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(Utf8(folder), Utf8(ControlText(confirmation, IDC_CONFIRM_FOLDER)));
    EXPECT_FALSE(FolderExistsAt("E:\\Program Files"));
    TerminateProcess(run.launcher.process, 1);
}

// Another program's folder, with files of the names an installation writes into its record
// folder, each with bytes of that program's own.
const string otherFolder = "C:\\Program Files\\Other Maker";
const std::map<string, string> otherFiles = {
    {"AN_Data.suk", "the other program's record"},
    {"CP_Data.suk", "the other program's list"},
    {"uninstall1.exe", "the other program's uninstaller"},
};

void PutOtherProgram()
{
    for (const auto &file : otherFiles)
        PutFile(otherFolder + "\\" + file.first, file.second);
}

void ExpectOtherProgramUntouched()
{
    for (const auto &file : otherFiles)
        EXPECT_EQ(file.second, ReadFileBytes(otherFolder + "\\" + file.first)) << file.first;
    std::string names;
    RunOnHost({"ls", "-A", UnixPath(otherFolder)}, &names);
    EXPECT_EQ("AN_Data.suk\nCP_Data.suk\nuninstall1.exe\n", names) << "what the other program's folder holds";
}

// Makes `path` (its folder there, itself not) a link to the other program's folder, as a user
// makes it on the Unix side.
void LinkToOtherProgram(const string &path)
{
    ASSERT_EQ(0, RunOnHost({"ln", "-s", UnixPath(otherFolder), UnixPathOfEntry(path)}));
    ASSERT_NE(0u, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) << "no link at " << Utf8(path);
}

struct LinkedFolderCase {
    const char *name;
    const char *madeFirst;  // the folder above the link, made before it
    const char *linked;     // the folder made a link
};

const LinkedFolderCase linkedFolderCases[] = {
    {"MakerFolder", "C:\\Program Files", "C:\\Program Files\\ぷるえもなか"},
    {"InstallFolder", "C:\\Program Files\\ぷるえもなか", "C:\\Program Files\\ぷるえもなか\\Brimvale"},
    {"RecordFolder", "C:\\Program Files\\ぷるえもなか\\Brimvale", "C:\\Program Files\\ぷるえもなか\\Brimvale\\AN"},
};

// A link there before the install: the settings refuse the destination, name the link and
// stay open; nothing is written through it.
void RefusedAtTheSettings(const LinkedFolderCase &c)
{
    ASSERT_TRUE(MakeDisc('D', true));
    PutOtherProgram();
    ASSERT_TRUE(MakeFolders(c.madeFirst));
    ASSERT_NO_FATAL_FAILURE(LinkToOtherProgram(c.linked));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    EXPECT_EQ(
        Utf8("「" + string(c.linked) + "」はリンクのため、インストール先に使用できません。他の場所を選択して下さい！"),
        Utf8(AnswerMessageBox(run.launcher, "お願い！", nullptr, IDOK)));
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));
    PressButton(settings, IDC_SETTINGS_QUIT);
    AnswerMessageBox(run.launcher, "質問", "インストール終了して宜しいですか？", IDYES);
    EXPECT_EQ(0, WaitForExit(run.launcher));
    ExpectOtherProgramUntouched();
    EXPECT_FALSE(InstallPathIsThere());
}

TEST(Destination, AMakerFolderLinkedElsewhereIsRefused)
{
    RefusedAtTheSettings(RowNamed(linkedFolderCases, "MakerFolder"));
}
TEST(Destination, AnInstallFolderLinkedElsewhereIsRefused)
{
    RefusedAtTheSettings(RowNamed(linkedFolderCases, "InstallFolder"));
}
TEST(Destination, ARecordFolderLinkedElsewhereIsRefused)
{
    RefusedAtTheSettings(RowNamed(linkedFolderCases, "RecordFolder"));
}

// The record folder made a link after the settings let the destination through, while the
// confirmation shows: the run stops at the copy's start, before a file is copied, and takes
// back what it made.
TEST(Destination, ARecordFolderLinkedAfterTheSettingsStopsTheCopysStart)
{
    ASSERT_TRUE(MakeDisc('D', true));
    PutOtherProgram();
    ASSERT_TRUE(MakeFolders(folder));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    ASSERT_NO_FATAL_FAILURE(LinkToOtherProgram(recordFolder));
    PressButton(confirmation, IDC_CONFIRM_START);
    EXPECT_EQ("インストールを中止しました。\nコピーしたファイルは削除し、パソコンはインストール前の状態に戻しました。",
              AnswerMessageBox(run.launcher, "インストール中止", nullptr, IDOK, 60000));
    EXPECT_EQ(0, WaitForExit(run.launcher));
    ExpectOtherProgramUntouched();
    EXPECT_FALSE(InstallPathIsThere());
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry)) << "the entry or the unfinished mark";
    std::string names;
    RunOnHost({"ls", "-A", UnixPath(folder)}, &names);
    EXPECT_EQ("AN\n", names) << "what the install folder holds";
}

}  // namespace
