// The real Install.exe ended by SIGKILL of its own Wine process at points of an install of
// the large disc, as a crash or a power cut ends it: nothing of the program runs on the way
// out. Then a fresh start of Install.exe and the player's next step: at the question of the
// unfinished installation, install again (it ends whole, without a question per file) or
// take it back (the machine as before, the player's own files kept byte for byte); past the
// record and the install-path value, the menu's アンインストール.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/copy_run.h"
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

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;                      // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));  // C:\Program Files\ぷるえもなか
const string copyList = folder + "\\AN\\CP_Data.suk";
const char markName[] = "UnfinishedInstall";
const char unfinishedQuestion[] = "前回のインストールが完了していません。";

// The player's own files in the destination before the run, at paths the disc does not use.
const std::vector<std::pair<string, string>> playersFiles = {
    {"メモ.txt", "the player's own note"},
    {"mods\\my_scene.scn", "a scene the player wrote"},
};

enum class Moment { copying, afterCopy, atDesktopQuestion, afterDesktopQuestion };
enum class NextStep { installAgain, takeBack, uninstall };

struct KillPoint {
    const char *name;
    Moment moment;
    double listedShare;  // while copying: the share of the whole copy list on the disk
    NextStep next;
};

const KillPoint killPoints[] = {
    {"early in the copy", Moment::copying, 0.05, NextStep::installAgain},
    {"in the middle of the copy", Moment::copying, 0.5, NextStep::takeBack},
    {"late in the copy", Moment::copying, 0.9, NextStep::installAgain},
    {"late in the copy, taken back", Moment::copying, 0.9, NextStep::takeBack},
    {"right after the copy", Moment::afterCopy, 0, NextStep::installAgain},
    {"right after the copy, taken back", Moment::afterCopy, 0, NextStep::takeBack},
    {"at the desktop question", Moment::atDesktopQuestion, 0, NextStep::uninstall},
    {"right after the desktop question", Moment::afterDesktopQuestion, 0, NextStep::uninstall},
};

const KillPoint &Point(const string &name)
{
    return RowNamed(killPoints, name);
}

// The bytes of the whole copy list of a full install, without its end line.
uint64_t WholeListBytes()
{
    uint64_t bytes = 0;
    for (const string &file : ExpectedFiles(false))
        bytes += folder.size() + 1 + file.size() + 2;
    return bytes;
}

bool MarkIsThere(string *value = nullptr)
{
    string stored;
    const bool there = ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, markName, &stored);
    if (value)
        *value = stored;
    return there;
}

// SIGKILL of the program's own Wine process, found by the prefix and its command line.
struct Killing {
    std::vector<string> command;
    int status = -1;
    string output;
};

DWORD WINAPI RunKilling(void *killing)
{
    Killing &k = *static_cast<Killing *>(killing);
    k.status = RunOnHost(k.command, &k.output, 240000);
    return 0;
}

void ExpectKilled(Started &program, const Killing &killing)
{
    ASSERT_EQ(0, killing.status) << killing.output;
    WaitForExit(program, 15000);
    ASSERT_FALSE(StillRunning(program)) << "killed: " << killing.output;
}

void KillInstaller(Started &program)
{
    Killing killing;
    killing.command = {BenchScript("kill-program"), PrefixOnHost(), "Install.exe"};
    RunKilling(&killing);
    ExpectKilled(program, killing);
}

// The same at a moment that passes quickly: the program is found first, then `act` runs,
// and the kill comes as soon as the host sees the `trigger` (kill-program's options, the
// ready file last).
void KillOnTrigger(Started &program, std::vector<string> trigger, const std::function<void()> &act)
{
    const string ready = "C:\\kill-program.ready";
    DeleteFileA(ready.c_str());
    Killing killing;
    killing.command = {BenchScript("kill-program"), PrefixOnHost(), "Install.exe"};
    killing.command.insert(killing.command.end(), trigger.begin(), trigger.end());
    killing.command.push_back(UnixPathOfEntry(ready));
    HANDLE watcher = CreateThread(nullptr, 0, RunKilling, &killing, 0, nullptr);
    ASSERT_TRUE(watcher);
    EXPECT_TRUE(WaitUntil([&] { return FileExistsAt(ready); }, "the watcher to find the program", 60000));
    act();
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    ExpectKilled(program, killing);
}

// Follows the run to the moment and kills it there; what it left is checked.
void KillAt(const KillPoint &point)
{
    MenuRun run;
    HWND confirmation = OpenDefaultConfirmation(run, false);
    ASSERT_TRUE(confirmation);
    if (point.moment == Moment::copying) {
        const uint64_t due = static_cast<uint64_t>(point.listedShare * WholeListBytes());
        ASSERT_NO_FATAL_FAILURE(
            KillOnTrigger(run.launcher, {"--once-grown", UnixPathOfEntry(copyList), std::to_string(due)},
                          [&] { PressButton(confirmation, IDC_CONFIRM_START); }));
    } else {
        PressButton(confirmation, IDC_CONFIRM_START);
    }
    if (point.moment == Moment::afterCopy) {
        HWND progress = WaitForProgressDialog(run.launcher);
        ASSERT_TRUE(progress);
        ASSERT_TRUE(WaitForWindowGone(progress, 180000));
        ASSERT_NO_FATAL_FAILURE(KillInstaller(run.launcher));
    }
    if (point.moment == Moment::atDesktopQuestion || point.moment == Moment::afterDesktopQuestion) {
        HWND question = WaitForWindow("質問", "#32770", run.launcher.processId, 180000);
        ASSERT_TRUE(question);
        ASSERT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
        if (point.moment == Moment::atDesktopQuestion) {
            ASSERT_NO_FATAL_FAILURE(KillInstaller(run.launcher));
        } else {
            // Yes; the kill comes once the desktop link is written, as the program goes on.
            const string link = DesktopFolder() + "\\ブリムベイル.lnk";
            ASSERT_NO_FATAL_FAILURE(KillOnTrigger(run.launcher, {"--once-made", UnixPathOfEntry(link)},
                                                  [&] { PressButton(question, IDYES); }));
            EXPECT_TRUE(FileExistsAt(link));
        }
    }

    // What the kill left, for the log.
    const std::vector<string> listed = RecordLines(DecodeSukBytes(ReadFileBytes(copyList)));
    printf("killed %s: %u files in the install folder, %u lines on the copy list\n", point.name,
           static_cast<unsigned>(FilesBelow(folder).size()), static_cast<unsigned>(listed.size()));
    if (point.moment == Moment::copying) {
        EXPECT_TRUE(listed.empty() || listed.back() != "<END>") << "the copy had ended";
    }
    if (point.moment == Moment::afterCopy) {
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ("<END>", listed.back());
        EXPECT_FALSE(FileExistsAt(folder + "\\AN\\AN_Data.suk")) << "the record came before the kill";
    }

    // Before the record and the install-path value the machine carries the mark; after
    // them it does not, and the record can remove everything.
    const bool pastRecord = point.moment == Moment::atDesktopQuestion || point.moment == Moment::afterDesktopQuestion;
    string marked;
    EXPECT_EQ(!pastRecord, MarkIsThere(&marked));
    if (!pastRecord) {
        EXPECT_EQ(Utf8(folder), Utf8(marked));
    }
    EXPECT_EQ(pastRecord, InstallPathIsThere());
    if (pastRecord) {
        EXPECT_TRUE(FileExistsAt(folder + "\\AN\\AN_Data.suk"));
        EXPECT_TRUE(FileExistsAt(folder + "\\AN\\UN_Data.suk"));
    }
}

// A fresh start up to the question of the unfinished installation, answered.
Started AnswerUnfinishedQuestion(int answer)
{
    Started program = StartProgram(BenchBinDir() + "\\Install.exe", BenchBinDir());
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", program.processId);
    EXPECT_TRUE(prompt);
    if (!prompt)
        return program;
    PressButton(prompt, IDOK);
    HWND question = WaitForWindow("質問", "#32770", program.processId);
    EXPECT_TRUE(question);
    if (!question)
        return program;
    const string text = MessageBoxText(question);
    EXPECT_EQ(0u, text.find(unfinishedQuestion)) << Utf8(text);
    EXPECT_NE(string::npos, text.find(folder)) << "the question names the folder: " << Utf8(text);
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), VisibleButtons(question));
    PressButton(question, answer);
    EXPECT_TRUE(WaitForWindowGone(question));
    return program;
}

void InstallAgain()
{
    Started program = AnswerUnfinishedQuestion(IDYES);
    ASSERT_TRUE(program.process);
    // The install run follows at once, as from the menu's インストール, to the same folder.
    AnswerMessageBox(program, "質問", "インストールを開始します。", IDYES);
    HWND settings = WaitForDialog(program, "インストール設定");
    ASSERT_TRUE(settings);
    EXPECT_EQ("C:\\Program Files", ControlText(settings, IDC_SETTINGS_DESTINATION));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(program, "確認");
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);
    // Not one question per file: the files of the unfinished run are this installation's own.
    int replaceQuestions = 0;
    HWND desktop = nullptr;
    for (DWORD start = GetTickCount(); !desktop && StillRunning(program) && GetTickCount() - start < 180000;
         Sleep(20)) {
        if (HWND question = ReplaceQuestion(program)) {
            if (WindowText(question) == "質問" && IsMessageBox(question)) {
                desktop = question;
                break;
            }
            ++replaceQuestions;
            PressButton(question, IDYES);
            WaitForWindowGone(question);
        }
    }
    EXPECT_EQ(0, replaceQuestions) << "the shell asked whether to replace the run's own files";
    ASSERT_TRUE(desktop) << "no desktop question. On screen:\n" << DescribeScreen(program.processId);
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(desktop));
    PressButton(desktop, IDNO);
    EXPECT_EQ(0, WaitForExit(program, 60000));

    set<string> users;
    for (const auto &file : playersFiles)
        users.insert(file.first);
    ExpectInstalledTree(folder, false, true, users);
    ExpectRecord(folder, false);
    ExpectRegistry(folder, false);
    EXPECT_FALSE(MarkIsThere());
}

void TakeBack(const Tree &before)
{
    Started program = AnswerUnfinishedQuestion(IDNO);
    ASSERT_TRUE(program.process);
    // Then the menu, as on any start, offering the install.
    HWND menu = WaitForWindow("起動メニュー", "#32770", program.processId);
    ASSERT_TRUE(menu) << DescribeScreen(program.processId);
    const Tree after = TreeBelow(makerRoot);
    EXPECT_TRUE(before == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
    EXPECT_FALSE(MarkIsThere());
    EXPECT_FALSE(InstallPathIsThere());
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry)) << "the list entry";
    EXPECT_TRUE(ControlVisible(menu, IDC_MENU_INSTALL));
    EXPECT_FALSE(ControlVisible(menu, IDC_MENU_UNINSTALL));
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(program));
}

void UninstallFromTheMenu(const Tree &before)
{
    // No question before the menu: the installation is whole enough for its uninstall.
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    EXPECT_TRUE(run.boxes.empty()) << "a message before the menu: " << Utf8(run.boxes[0].text);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL));
    PressButton(run.menu, IDC_MENU_UNINSTALL);
    EXPECT_EQ(0, WaitForExit(run.launcher, 30000));
    Started copy = WaitForUninstallerCopy();
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    const Tree after = TreeBelow(makerRoot);
    EXPECT_TRUE(before == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
    ExpectInstallationRemoved();
    EXPECT_FALSE(MarkIsThere());
}

// The player's files in a destination of their own, as the maker folder held them before
// the run (the test's memory does not outlive the restart).
Tree TreeBeforeTheRun()
{
    const string scratch = "C:\\before-the-run";
    DeleteTree(scratch);
    const string below = folder.substr(makerRoot.size());  // \Brimvale
    for (const auto &file : playersFiles)
        PutFile(scratch + below + "\\" + file.first, file.second);
    const Tree tree = TreeBelow(scratch);
    DeleteTree(scratch);
    return tree;
}

void RunKillPoint(const KillPoint &point)
{
    SCOPED_TRACE(point.name);
    if (Restarts() == 0) {
        ASSERT_GT(MakeLargeDisc(), 3000);
        for (const auto &file : playersFiles)
            ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + file.first, file.second));
        ASSERT_EQ(TreeBeforeTheRun(), TreeBelow(makerRoot));
        ASSERT_NO_FATAL_FAILURE(KillAt(point));
        RestartTheMachine();
        return;
    }
    // After the machine's restart the program starts afresh.
    ASSERT_EQ(1, Restarts());
    const Tree before = TreeBeforeTheRun();
    switch (point.next) {
    case NextStep::installAgain:
        InstallAgain();
        break;
    case NextStep::takeBack:
        TakeBack(before);
        break;
    case NextStep::uninstall:
        UninstallFromTheMenu(before);
        break;
    }
    for (const auto &file : playersFiles)
        EXPECT_EQ(file.second, ReadFileBytes(folder + "\\" + file.first)) << Utf8(file.first);
}

// One case a kill point, each in a prefix of its own.
TEST(KillPoints, EarlyInTheCopyInstalledAgain) { RunKillPoint(Point("early in the copy")); }
TEST(KillPoints, MidCopyTakenBack) { RunKillPoint(Point("in the middle of the copy")); }
TEST(KillPoints, LateInTheCopyInstalledAgain) { RunKillPoint(Point("late in the copy")); }
TEST(KillPoints, LateInTheCopyTakenBack) { RunKillPoint(Point("late in the copy, taken back")); }
TEST(KillPoints, RightAfterTheCopyInstalledAgain) { RunKillPoint(Point("right after the copy")); }
TEST(KillPoints, RightAfterTheCopyTakenBack) { RunKillPoint(Point("right after the copy, taken back")); }
TEST(KillPoints, AtTheDesktopQuestionUninstalled) { RunKillPoint(Point("at the desktop question")); }
TEST(KillPoints, RightAfterTheDesktopQuestionUninstalled) { RunKillPoint(Point("right after the desktop question")); }

}  // namespace
