// The real Install.exe ended by SIGKILL of its own Wine process at points of an install of
// the large disc, as a crash or a power cut ends it: nothing of the program runs on the way
// out. Then a fresh start of Install.exe and the player's next step: at the question of the
// unfinished installation, install again (it ends whole, without a question per file) or
// take it back (the machine as before, the player's own files kept byte for byte); past the
// record and the install-path value, the menu's アンインストール.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/program_kills.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;                      // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));  // C:\Program Files\ぷるえもなか
const string copyList = folder + "\\AN\\CP_Data.suk";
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
    unsigned bulkFilesBefore;  // while copying: the disc's bulk files read whole before the held one
    NextStep next;
};

// The large disc holds 3000 bulk files among some fifty others: the copy is held after a
// twentieth, half and nearly all of them.
const KillPoint killPoints[] = {
    {"early in the copy", Moment::copying, 150, NextStep::installAgain},
    {"in the middle of the copy", Moment::copying, 1500, NextStep::takeBack},
    {"late in the copy", Moment::copying, 2900, NextStep::installAgain},
    {"late in the copy, taken back", Moment::copying, 2900, NextStep::takeBack},
    {"right after the copy", Moment::afterCopy, 0, NextStep::installAgain},
    {"right after the copy, taken back", Moment::afterCopy, 0, NextStep::takeBack},
    {"at the desktop question", Moment::atDesktopQuestion, 0, NextStep::uninstall},
    {"right after the desktop question", Moment::afterDesktopQuestion, 0, NextStep::uninstall},
};

const KillPoint &Point(const string &name)
{
    return RowNamed(killPoints, name);
}

// The copy held at the read of a bulk file of the disc after `bulkFilesBefore` others, and
// killed there: the bulk files before it are copied, and the copy list names files that are
// copied, never the held one, and has no end.
void KillInTheCopy(MenuRun &run, HWND confirmation, const FaultMount &disc, unsigned bulkFilesBefore)
{
    PressButton(confirmation, IDC_CONFIRM_START);
    const string held = WaitForHeldRead(disc, 240000);
    ASSERT_EQ(0u, held.rfind("data/bulk/", 0)) << "no read of a bulk file held: " << held;
    ASSERT_NO_FATAL_FAILURE(KillHeldProgram(disc, "Install.exe", run.launcher));

    string heldTarget = held.substr(string("data/").size());
    std::replace(heldTarget.begin(), heldTarget.end(), '/', '\\');
    set<string> copied = FilesBelow(folder);
    copied.erase(heldTarget);  // made by the copy that waited, and not yet written
    const size_t bulkCopied =
        std::count_if(copied.begin(), copied.end(), [](const string &file) { return file.rfind("bulk\\", 0) == 0; });
    EXPECT_EQ(bulkFilesBefore, bulkCopied) << "bulk files copied before the held " << held;
    const std::vector<string> listed = RecordLines(DecodeSukBytes(ReadFileBytes(copyList)));
    ASSERT_FALSE(listed.empty()) << "no copy list";
    EXPECT_NE("<END>", listed.back()) << "the copy had ended";
    for (const string &line : listed) {
        if (line == "<END>")
            continue;
        ASSERT_EQ(0u, line.rfind(folder + "\\", 0)) << Utf8(line);
        const string file = line.substr(folder.size() + 1);
        EXPECT_NE(heldTarget, file) << "the held file is listed";
        EXPECT_EQ(1u, copied.count(file)) << "listed, not copied: " << Utf8(file);
    }
}

// The finish after the copy held where its first bitmap round reads the disc's picture (the
// disc behind faultfs, the second opening of data/Install_1.bmp held: the copy's own was
// the first), and the run killed there: the copy list is whole, the record not written,
// and nothing of the rounds is in the maker folder.
void KillAfterTheCopy(MenuRun &run, HWND confirmation, const FaultMount &disc)
{
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND progress = WaitForProgressDialog(run.launcher);
    ASSERT_TRUE(progress);
    ASSERT_EQ("data/Install_1.bmp", WaitForHeldRead(disc, 240000));
    EXPECT_FALSE(IsWindow(progress)) << "the picture was read again before the copy's end";
    ASSERT_NO_FATAL_FAILURE(KillHeldProgram(disc, "Install.exe", run.launcher));

    const std::vector<string> listed = RecordLines(DecodeSukBytes(ReadFileBytes(copyList)));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ("<END>", listed.back());
    EXPECT_FALSE(FileExistsAt(folder + "\\AN\\AN_Data.suk")) << "the record came before the kill";
    EXPECT_FALSE(FileExistsAt(makerRoot + "\\Install_1.bmp")) << "a bitmap round wrote in the maker folder";
}

// Yes at the desktop question, and the run held where the program of <RUN> starts (its
// image read from the install folder behind faultfs, for the desktop shell that the elevated
// launcher handed the start to) and killed there: the desktop link is made. The wineserver
// waits in that read, so the killer alone acts. The start is the shell's by then: once the
// read goes on, the shell starts the program, and the killed launcher started nothing itself.
// The tree stays behind faultfs, its fault off (the killer cleared it), through the restart:
// moved back, its folders would lie on another volume than the one the state folder names.
void KillAfterTheDesktopQuestion(MenuRun &run, HWND question, const FaultMount &tree, const string &standinLog,
                                 bool *mountsReady)
{
    const HostRun killer = StartKillAtHold(tree, "Install.exe");
    PressButton(question, IDYES);
    ASSERT_NO_FATAL_FAILURE(FinishKillAtHold(killer, run.launcher));
    EXPECT_TRUE(HoldHasCome(tree));
    *mountsReady = ClearFault(tree);
    ASSERT_TRUE(*mountsReady);
    EXPECT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    std::vector<StandinStart> starts = WaitForStandinStarts(standinLog, 1);
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(standinLog)).size() <= 1; });
    ASSERT_EQ(1u, starts.size());
    EXPECT_STRCASEEQ("explorer.exe", ProcessName(starts[0].starterId).c_str())
        << "the program of <RUN> was started by " << ProcessName(starts[0].starterId);
}

// Follows the run to the point and kills it there; what it left is checked. The disc's mount
// goes before the machine's restart (no destructor runs then), Program Files' stays: `mountsReady`
// tells that the mounts are ready for the restart.
void KillAt(const KillPoint &point, bool *mountsReady)
{
    // The hold's mount is made before the program starts: the disc for a point in the copy,
    // else Program Files with the install folder.
    const string standinLog = point.moment == Moment::afterDesktopQuestion ? UseStandinLog() : "";
    FaultMount mount;
    bool ok = true;
    if (point.moment == Moment::copying)
        mount = PutDiscBehindFaultFs(HoldAfter("read", point.bulkFilesBefore, "data/bulk/*"), &ok);
    else if (point.moment == Moment::afterCopy)
        mount = PutDiscBehindFaultFs({"read", "hold:1:opens", "data/Install_1.bmp"}, &ok);
    else if (point.moment == Moment::afterDesktopQuestion)
        mount = PutTreeBehindFaultFs("C:\\Program Files", {"read", "hold", "*/Brimvale/tools/firstrun.exe"}, &ok);
    *mountsReady = point.moment != Moment::afterDesktopQuestion;
    ASSERT_TRUE(ok);

    MenuRun run;
    HWND confirmation = OpenDefaultConfirmation(run, false);
    ASSERT_TRUE(confirmation);
    if (point.moment == Moment::copying) {
        ASSERT_NO_FATAL_FAILURE(KillInTheCopy(run, confirmation, mount, point.bulkFilesBefore));
    } else if (point.moment == Moment::afterCopy) {
        ASSERT_NO_FATAL_FAILURE(KillAfterTheCopy(run, confirmation, mount));
    } else {
        PressButton(confirmation, IDC_CONFIRM_START);
        HWND question = WaitForWindow("質問", "#32770", run.launcher.processId, 180000);
        ASSERT_TRUE(question);
        ASSERT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
        if (point.moment == Moment::atDesktopQuestion) {
            ASSERT_NO_FATAL_FAILURE(KillNow("Install.exe", run.launcher));
        } else {
            ASSERT_NO_FATAL_FAILURE(KillAfterTheDesktopQuestion(run, question, mount, standinLog, mountsReady));
        }
    }

    // What the kill left, for the log.
    const std::vector<string> listed = RecordLines(DecodeSukBytes(ReadFileBytes(copyList)));
    printf("killed %s: %u files in the install folder, %u lines on the copy list\n", point.name,
           static_cast<unsigned>(FilesBelow(folder).size()), static_cast<unsigned>(listed.size()));

    // Before the record and the install-path value the machine carries the mark; after
    // them it does not, and the record can remove everything.
    const bool pastRecord = point.moment == Moment::atDesktopQuestion || point.moment == Moment::afterDesktopQuestion;
    string marked;
    EXPECT_EQ(!pastRecord, UnfinishedMarkIsThere(&marked));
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
    EXPECT_FALSE(UnfinishedMarkIsThere());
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
    EXPECT_FALSE(UnfinishedMarkIsThere());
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
    EXPECT_FALSE(UnfinishedMarkIsThere());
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
        bool mountsReady = true;
        {
            // D: goes back to the disc's own folder and its mount goes before the restart;
            // Program Files behind faultfs stays there through it (KillAfterTheDesktopQuestion).
            std::optional<MountsOfTest> mounts;
            if (point.moment != Moment::afterDesktopQuestion)
                mounts.emplace();
            KillAt(point, &mountsReady);
        }
        ASSERT_TRUE(mountsReady) << "the mounts are not as the restart needs them";
        RestartTheMachine();
        return;
    }
    // After the machine's restart the program starts afresh; what is still mounted goes at the end.
    MountsOfTest mounts;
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
