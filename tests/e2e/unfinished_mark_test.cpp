// The mark of an unfinished installation on the real Install.exe: a run whose mark cannot be
// set stops before its copy, with the machine as before; and Cancel in the run that installs
// an unfinished installation again takes that one back with its own files.
#include "resources/resource.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/run_logs.h"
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

const char markName[] = "UnfinishedInstall";
const char uninstallList[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char stoppedText[] =
    "インストールを中止しました。\nコピーしたファイルは削除し、パソコンはインストール前の状態に戻しました。";

// Wine's registry checks no access, but it refuses a lasting key below a volatile one
// (ERROR_CHILD_MUST_BE_VOLATILE): the system's list of programs made anew as a volatile key
// takes no entry, and so no mark.
bool MakeUninstallListVolatile()
{
    const LONG deleted = RegDeleteTreeA(HKEY_LOCAL_MACHINE, uninstallList);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) {
        ADD_FAILURE() << "the list of programs could not be deleted: " << deleted;
        return false;
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG made = RegCreateKeyExA(HKEY_LOCAL_MACHINE, uninstallList, 0, nullptr, REG_OPTION_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (made != ERROR_SUCCESS) {
        ADD_FAILURE() << "no volatile list of programs: " << made;
        return false;
    }
    RegCloseKey(key);
    if (disposition != REG_CREATED_NEW_KEY)
        ADD_FAILURE() << "the list of programs was still there";
    return disposition == REG_CREATED_NEW_KEY;
}

TEST(UnfinishedMark, AMarkThatCannotBeSetStopsTheRunBeforeItsCopy)
{
    OwnDisc disc;
    ASSERT_TRUE(PutOwnDisc(disc));
    ASSERT_TRUE(MakeUninstallListVolatile());
    // The platform refuses the entry's key as it will refuse the program's.
    HKEY probe = nullptr;
    ASSERT_EQ(ERROR_CHILD_MUST_BE_VOLATILE,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, sampleUninstallEntry, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &probe, nullptr));
    ASSERT_FALSE(FolderExistsAt(defaultMakerFolder));

    MenuRun run;
    ASSERT_TRUE(StartDefaultCopy(run, true));
    // The stop's message comes in place of the copy; with the copy, the desktop question.
    const std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1, {}, 60000);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(Utf8("インストール中止"), Utf8(boxes[0].caption)) << Utf8(boxes[0].text);
    EXPECT_EQ(Utf8(stoppedText), Utf8(boxes[0].text));
    EXPECT_EQ(0, WaitForExit(run.launcher));

    EXPECT_EQ(set<string>{}, FilesBelow(defaultMakerFolder)) << "no file is copied";
    EXPECT_FALSE(FolderExistsAt(defaultMakerFolder)) << "the maker folder made by the settings goes again";
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));

    // The run's log names the refused key with the platform's code, and the stop.
    const std::vector<string> logs = RunLogTexts("install");
    ASSERT_EQ(1u, logs.size());
    const std::vector<string> refused = LogLinesWith(logs[0], "failed: create registry key");
    ASSERT_EQ(1u, refused.size()) << logs[0];
    EXPECT_NE(string::npos, refused[0].find(sampleUninstallEntry)) << refused[0];
    EXPECT_NE(string::npos, refused[0].find("error 1021 (0x000003FD)")) << refused[0];
    EXPECT_EQ(1u, LogLinesWith(logs[0], "stopped and taken back").size()) << logs[0];
}

// The unfinished run's files: those it copied and listed, and one whose copy it cut short.
const std::vector<string> listedByTheFirstRun = {"Brimvale.exe", "readme.txt", "AN\\uninstall1.exe"};
const char cutShortByTheFirstRun[] = "sub\\bgm.dat";
// The disc file that the second run cannot read: it was not copied by the first.
const char unreadable[] = "Brimvale.ico";

// What a stop in the middle of the copy left: the files, the copy list without its end, and
// the mark that names the install folder.
void LeaveUnfinishedInstall(const OwnDisc &disc, const string &folder)
{
    for (const string &file : listedByTheFirstRun)
        ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + file, disc.data.at(file)));
    ASSERT_NO_FATAL_FAILURE(
        PutFile(folder + "\\" + cutShortByTheFirstRun, disc.data.at(cutShortByTheFirstRun).substr(0, 5)));
    string list = CopyListOf(folder, listedByTheFirstRun);
    list.resize(list.size() - 7);  // without "<END>\n\n"
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\CP_Data.suk", DecodeSukBytes(list)));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, markName, folder));
}

TEST(UnfinishedMark, CancelInTheRunThatInstallsItAgainTakesBothRunsBack)
{
    MountsOfTest mounts;
    OwnDisc disc;
    ASSERT_TRUE(PutOwnDisc(disc));
    const string folder = OwnInstallFolder(disc.script);
    ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\メモ.txt", "the player's own"));
    const Tree before = TreeBelow(defaultMakerFolder);
    ASSERT_NO_FATAL_FAILURE(LeaveUnfinishedInstall(disc, folder));
    bool mounted = false;
    const FaultMount mount = PutDiscBehindFaultFs({"read", "EIO", string("data/") + unreadable}, &mounted);
    ASSERT_TRUE(mounted);

    Started program = StartProgram(BenchBinDir() + "\\Install.exe", BenchBinDir());
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", program.processId);
    ASSERT_TRUE(prompt);
    PressButton(prompt, IDOK);
    HWND question = WaitForBox(program, "質問");
    ASSERT_TRUE(question);
    ASSERT_EQ(0u, MessageBoxText(question).find("前回のインストールが完了していません。"))
        << Utf8(MessageBoxText(question));
    PressButton(question, IDYES);
    ASSERT_TRUE(WaitForWindowGone(question));
    AnswerMessageBox(program, "質問", "インストールを開始します。", IDYES);
    HWND settings = WaitForDialog(program, "インストール設定");
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(program, "確認");
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);

    HWND fault = WaitForBox(program, "エラー", 60000);
    ASSERT_TRUE(fault);
    const string faultText = MessageBoxText(fault);
    EXPECT_EQ(0u, faultText.find(string("ファイル「") + unreadable + "」をコピーできませんでした。"))
        << Utf8(faultText);
    PressButton(fault, IDCANCEL);
    ASSERT_TRUE(WaitForWindowGone(fault));
    HWND stopped = WaitForBox(program, "インストール中止", 60000);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(Utf8(stoppedText), Utf8(MessageBoxText(stopped)));
    PressButton(stopped, IDOK);
    EXPECT_EQ(0, WaitForExit(program));

    ASSERT_TRUE(ClearFault(mount));
    for (const string &file : listedByTheFirstRun)
        EXPECT_FALSE(FileExistsAt(folder + "\\" + file)) << "the first run's " << Utf8(file);
    EXPECT_FALSE(FileExistsAt(folder + "\\" + cutShortByTheFirstRun)) << "the first run's cut-short copy";
    const Tree after = TreeBelow(defaultMakerFolder);
    EXPECT_TRUE(before == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry)) << "the mark and its entry";
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
}

}  // namespace
