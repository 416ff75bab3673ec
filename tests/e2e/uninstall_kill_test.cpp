// Both uninstalls of the real programs ended by SIGKILL of their own Wine process, as a crash
// or a power cut ends them (nothing of the program runs on the way out): the launcher's
// (Install.exe) and the installed uninstaller's (its temp copy), at the first deletion, in
// the middle of the deletion and during the closing removals (while a file that another
// program holds is tried again). Then the machine restarts
// (every process of the prefix ends; the test runs again in the same prefix) and the player
// takes the next step: the menu's アンインストール, AN\uninstall1.exe or the list entry's
// command. Each ends with the game removed and the player's note kept, without a message that
// leads nowhere. And, without a kill, files that the player made read-only or holds open.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/program_kills.h"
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
#include <stdlib.h>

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
const string note = folder + "\\メモ.txt";
const string desktopLink = DesktopFolder() + "\\ブリムベイル.lnk";
const string makerMenu = "\\ぷるぇもなか";  // below the Start menu's Programs
const char *const lastToGo[] = {"AN\\CP_Data.suk", "AN\\AN_Data.suk", "AN\\UN_Data.suk", "AN\\uninstall1.exe"};

enum class Host { launcher, installedUninstaller };
enum class Moment { firstDeletion, quarterDeleted, threeQuartersDeleted, atTheStartMenuLinks, atTheRecord };
// What the player does next; `startFinishes`: nothing, the next start of the launcher finishes
// an uninstall that had come past its files.
enum class NextStep { menu, uninstaller, listEntry, startFinishes };

struct KillPoint {
    const char *name;
    Host host;
    Moment moment;
    NextStep next;
};

// The large disc's 30 bulk folders of 100 files make most of the installation: the walk is
// held at the listing of a bulk folder after a quarter and after three quarters of them.
const unsigned bulkFolders = 30;
const unsigned bulkFoldersBeforeAQuarter = 8;
const unsigned bulkFoldersBeforeThreeQuarters = 23;

const KillPoint killPoints[] = {
    {"launcher, at the first deletion", Host::launcher, Moment::firstDeletion, NextStep::menu},
    {"launcher, a quarter deleted", Host::launcher, Moment::quarterDeleted, NextStep::menu},
    {"launcher, three quarters deleted", Host::launcher, Moment::threeQuartersDeleted, NextStep::listEntry},
    {"launcher, closing, at the uninstaller", Host::launcher, Moment::atTheStartMenuLinks, NextStep::menu},
    {"launcher, closing, at the record", Host::launcher, Moment::atTheRecord, NextStep::startFinishes},
    {"uninstaller, at the first deletion", Host::installedUninstaller, Moment::firstDeletion, NextStep::listEntry},
    {"uninstaller, a quarter deleted", Host::installedUninstaller, Moment::quarterDeleted, NextStep::uninstaller},
    {"uninstaller, three quarters deleted", Host::installedUninstaller, Moment::threeQuartersDeleted, NextStep::menu},
    {"uninstaller, closing, at the uninstaller", Host::installedUninstaller, Moment::atTheStartMenuLinks,
     NextStep::listEntry},
    {"uninstaller, closing, at the record", Host::installedUninstaller, Moment::atTheRecord,
     NextStep::startFinishes},
};

// The visible progress dialog of the program (the dialog with the bar), or null.
HWND ProgressDialogOf(DWORD processId)
{
    for (HWND window : TopLevelWindows(processId))
        if (GetDlgItem(window, IDC_PROGRESS_BAR) && IsWindowVisible(window))
            return window;
    return nullptr;
}

// The uninstall of the host up to its settings; gives the program and its settings dialog.
Started OpenSettings(Host host, MenuRun &run, HWND &settings)
{
    settings = nullptr;
    if (host == Host::launcher) {
        settings = OpenUninstallSettings(run);
        return run.launcher;
    }
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    if (!copy.process)
        return copy;
    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDYES);
    settings = WaitForWindow("アンインストールの設定", "#32770", copy.processId);
    return copy;
}

const char *ProgramName(Host host)
{
    return host == Host::launcher ? "Install.exe" : "uninstall1.exe";
}

// The Start-menu folder of the game's links, below the maker's folder there.
string StartMenuLinkFolder()
{
    const set<string> folders = FoldersBelow(ProgramsFolder() + makerMenu);
    return folders.size() == 1 ? *folders.begin() : string();
}

// True for the points in the walk, held by Program Files behind faultfs.
bool HeldInTheWalk(const KillPoint &point)
{
    return point.moment == Moment::firstDeletion || point.moment == Moment::quarterDeleted ||
           point.moment == Moment::threeQuartersDeleted;
}

// The walk's points are held by Program Files behind faultfs from before the install, its
// fault off until the uninstall's settings show: the install and maker folders that the
// uninstall finds are then the ones the state folder names, as they would be on one disk.
// The hold: the walk's listing of the install folder (before its first deletion) or of a bulk
// folder after others. (No mount for the other points.)
FaultMount ProgramFilesBehindFaultFs(const KillPoint &point, bool *ok)
{
    *ok = true;
    FaultMount tree;
    switch (point.moment) {
    case Moment::firstDeletion:
        tree = PutTreeBehindFaultFs("C:\\Program Files", {"readdir", "hold", "*/Brimvale"}, ok);
        break;
    case Moment::quarterDeleted:
        tree = PutTreeBehindFaultFs("C:\\Program Files",
                                    HoldAfter("readdir", bulkFoldersBeforeAQuarter, "*/Brimvale/bulk/*"), ok);
        break;
    case Moment::threeQuartersDeleted:
        tree = PutTreeBehindFaultFs("C:\\Program Files",
                                    HoldAfter("readdir", bulkFoldersBeforeThreeQuarters, "*/Brimvale/bulk/*"), ok);
        break;
    default:
        return tree;
    }
    *ok = *ok && ClearFault(tree);
    return tree;
}

// The mount that holds the program at the point: in the walk Program Files' (its fault turned
// on); in the closing removals the listing of the Start-menu links (the maker's Start-menu
// folder behind faultfs), the last look before the installed uninstaller and the record go.
FaultMount HoldAtThePoint(const KillPoint &point, const FaultMount &programFiles, bool *ok)
{
    switch (point.moment) {
    case Moment::firstDeletion:
    case Moment::quarterDeleted:
    case Moment::threeQuartersDeleted:
        *ok = SetFault(programFiles);
        return programFiles;
    case Moment::atTheStartMenuLinks: {
        const string links = StartMenuLinkFolder();
        if (links.empty()) {
            ADD_FAILURE() << "no folder of the game's links in " << Utf8(ProgramsFolder() + makerMenu);
            *ok = false;
            return {};
        }
        return PutTreeBehindFaultFs(ProgramsFolder() + makerMenu, {"readdir", "hold", Utf8(links)}, ok);
    }
    case Moment::atTheRecord:
        break;
    }
    *ok = true;
    return {};
}

// The label of the progress dialog once it names a file being deleted ("" after the time).
string DeletionLabel(DWORD processId)
{
    string label;
    WaitUntil(
        [&] {
            HWND progress = ProgressDialogOf(processId);
            label = progress ? ControlText(progress, IDC_PROGRESS_FILE) : "";
            return label.find("を削除中") != string::npos;
        },
        "the label to name a deletion", 30000);
    return label;
}

// A path below a faultfs mount with the platform's separators.
string WindowsSeparated(string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The folders in the install's bulk folder.
size_t BulkFoldersLeft()
{
    size_t left = 0;
    for (const string &entry : FoldersBelow(folder + "\\bulk"))
        left += entry.find('\\') == string::npos;
    return left;
}

// Follows the deletion to the held point and has the program killed there: SIGKILL of its
// own Wine process, found by the prefix and its command line, by a host program that waits
// for the hold, kills, and only then lets the held listing go. What the kill left is checked
// once the program has ended: nothing looks into a held folder. `treeBack` tells that the
// mounts are ready for the restart: the Start-menu folder back in its place, Program Files
// behind faultfs with its fault off (moved back, its folders would lie on another volume than
// the one the state folder names).
void KillAtHold(const KillPoint &point, const FaultMount &programFiles, size_t total, bool *treeBack)
{
    *treeBack = false;
    MenuRun run;
    HWND settings = nullptr;
    Started program = OpenSettings(point.host, run, settings);
    ASSERT_TRUE(program.process && settings);
    // The hold comes once the settings are open: the start looks into the install folder too.
    bool ok = false;
    const FaultMount tree = HoldAtThePoint(point, programFiles, &ok);
    ASSERT_TRUE(ok);
    PressButton(settings, IDC_UNINSTALL_START);
    const string held = WaitForHeldRead(tree, 240000);
    ASSERT_FALSE(held.empty()) << "the deletion never came to its hold";
    // In the walk the dialog's thread is free: its label names the last file deleted.
    const bool inTheWalk = point.moment == Moment::quarterDeleted || point.moment == Moment::threeQuartersDeleted;
    const string label = inTheWalk ? DeletionLabel(program.processId) : "";
    ASSERT_NO_FATAL_FAILURE(KillHeldProgram(tree, ProgramName(point.host), program));
    *treeBack = HeldInTheWalk(point) ? ClearFault(tree) : TakeTreeFromFaultFs(tree);
    ASSERT_TRUE(*treeBack);

    const size_t left = FilesBelow(folder).size();
    printf("killed %s at the held %s: %zu of %zu files left\n", point.name, held.c_str(), left, total);
    if (inTheWalk) {
        EXPECT_EQ(0u, label.rfind("..\\", 0)) << Utf8(label);
        EXPECT_NE(string::npos, label.find("を削除中")) << Utf8(label);
        EXPECT_EQ(string::npos, label.find("コピー")) << Utf8(label);
    }
    switch (point.moment) {
    case Moment::firstDeletion:
        EXPECT_EQ(Utf8(folder.substr(string("C:\\Program Files\\").size())), WindowsSeparated(held));
        EXPECT_EQ(total, left) << "a file went before the walk's first listing";
        break;
    case Moment::quarterDeleted:
    case Moment::threeQuartersDeleted: {
        const unsigned before =
            point.moment == Moment::quarterDeleted ? bulkFoldersBeforeAQuarter : bulkFoldersBeforeThreeQuarters;
        ASSERT_NE(string::npos, held.find("/Brimvale/bulk/")) << "no listing of a bulk folder held: " << held;
        // The walk removes each bulk folder once it has emptied it: those before the held one;
        // the held one is whole.
        EXPECT_EQ(bulkFolders - before, BulkFoldersLeft()) << "bulk folders left at the held " << held;
        const string heldFolder = WindowsSeparated(held.substr(held.find("/Brimvale/") + string("/Brimvale/").size()));
        EXPECT_EQ(100u, FilesBelow(folder + "\\" + heldFolder).size()) << "the held " << held;
        break;
    }
    case Moment::atTheStartMenuLinks:
        EXPECT_EQ(Utf8(StartMenuLinkFolder()), held) << "not the listing of the Start-menu links";
        // The closing removals have begun: the desktop link is gone, the Start-menu links, the
        // installed uninstaller and the record are there.
        EXPECT_FALSE(FileExistsAt(desktopLink));
        EXPECT_FALSE(FilesBelow(ProgramsFolder() + makerMenu).empty()) << "the Start-menu links";
        break;
    case Moment::atTheRecord:
        break;
    }
    for (const char *file : lastToGo)
        EXPECT_TRUE(FileExistsAt(folder + "\\" + file)) << file;
}

// In the closing removals between the installed uninstaller and the record nothing is read or
// listed, so no hold can pin the point: a file of the record (AN_Data.suk) that another program
// holds open without sharing its deletion keeps the removals trying it again for about a
// second, and the kill comes in that second, once the uninstaller is seen gone. What the kill
// left is checked.
void KillAtTheRecord(const KillPoint &point)
{
    const char *const heldFile = "AN\\AN_Data.suk";
    MenuRun run;
    HWND settings = nullptr;
    Started program = OpenSettings(point.host, run, settings);
    ASSERT_TRUE(program.process && settings);
    const string trigger = "C:\\kill-now";
    DeleteFileA(trigger.c_str());
    DeleteFileA((trigger + ".ready").c_str());
    const string triggerOnHost = UnixPath("C:\\") + "/kill-now";
    const HostRun killer = StartOnHost({BenchScript("kill-program"), PrefixOnHost(), ProgramName(point.host),
                                        "--once-there", triggerOnHost, triggerOnHost + ".ready"});
    ASSERT_FALSE(killer.statusFile.empty());
    ASSERT_TRUE(WaitUntil([&] { return FileExistsAt(trigger + ".ready"); }, "the killer to find the process", 60000));
    HANDLE held = CreateFileA((folder + "\\" + heldFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held) << heldFile;
    PressButton(settings, IDC_UNINSTALL_START);
    bool reached = false;
    for (DWORD start = GetTickCount(); !reached && StillRunning(program) && GetTickCount() - start < 120000; Sleep(1))
        reached = !FileExistsAt(sampleUninstaller);
    ASSERT_TRUE(WriteFileBytes(trigger, "now"));
    string output;
    EXPECT_EQ(0, WaitForHost(killer, &output, 150000)) << output;
    WaitForExit(program, 15000);
    CloseHandle(held);
    ASSERT_FALSE(StillRunning(program)) << "killed: " << output;
    ASSERT_TRUE(reached) << "the deletion never came to the moment";
    DeleteFileA(trigger.c_str());

    printf("killed %s: record %s, uninstaller %s\n", point.name,
           FileExistsAt(folder + "\\AN\\AN_Data.suk") ? "there" : "gone",
           FileExistsAt(sampleUninstaller) ? "there" : "gone");
    // The closing removals have begun; the held file and what follows it stay.
    EXPECT_FALSE(FileExistsAt(desktopLink));
    EXPECT_TRUE(FileExistsAt(folder + "\\" + heldFile)) << heldFile;
    EXPECT_FALSE(FileExistsAt(sampleUninstaller)) << "the uninstaller goes before the record";
}

// Has the program killed at the point; the install-path value and the list entry are there
// for the next run.
void KillAt(const KillPoint &point, const FaultMount &programFiles, size_t total, bool *treeBack)
{
    *treeBack = true;
    if (point.moment == Moment::atTheRecord) {
        ASSERT_NO_FATAL_FAILURE(KillAtTheRecord(point));
    } else {
        ASSERT_NO_FATAL_FAILURE(KillAtHold(point, programFiles, total, treeBack));
    }
    EXPECT_TRUE(InstallPathIsThere());
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
}

// The player's next step after the restart: the program it starts, which then uninstalls.
Started StartNextStep(NextStep next, std::vector<ShownBox> &beforeMenu)
{
    switch (next) {
    case NextStep::menu: {
        MenuRun run = OpenLaunchMenu();
        if (!run.menu)
            return {};
        beforeMenu = run.boxes;
        EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL)) << "the menu offers the uninstall";
        // The menu starts the state folder's uninstaller, there until the state folder goes.
        return PressMenuUninstall(run, SampleStateUninstaller());
    }
    case NextStep::uninstaller:
        return StartInstalledUninstaller(sampleUninstaller);
    case NextStep::startFinishes:
        break;
    case NextStep::listEntry: {
        string command;
        EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, "C:\\windows", &startup, &info)) {
            ADD_FAILURE() << "the list entry's command did not start: " << Utf8(command);
            return {};
        }
        CloseHandle(info.hThread);
        Started first;
        first.process = info.hProcess;
        first.processId = info.dwProcessId;
        EXPECT_EQ(0, WaitForExit(first, 15000));
        return WaitForUninstallerCopy();
    }
    }
    return {};
}

// No message leads nowhere: none is an error, and one that asks for the installation is
// followed by a menu that offers it.
void ExpectNoDeadEnd(const std::vector<ShownBox> &boxes)
{
    for (const ShownBox &box : boxes) {
        EXPECT_NE("エラー", box.caption) << Utf8(box.text);
        EXPECT_EQ(string::npos, box.text.find("アンインストーラ格納フォルダがありません"));
    }
}

// Everything of the installation is gone but the player's note; the menu offers the
// installation.
void ExpectRemovedButTheNote()
{
    EXPECT_EQ(FilesBelow(folder), set<string>{"メモ.txt"}) << Describe(TreeBelow(folder));
    EXPECT_EQ(FoldersBelow(folder), set<string>{});
    EXPECT_EQ("the player's own", ReadFileBytes(note));
    EXPECT_FALSE(InstallPathIsThere());
    ExpectInstallationRemoved();
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the temp copies to go", 10000));
    ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
}

void RunKillPoint(const KillPoint &point)
{
    SCOPED_TRACE(point.name);
    if (Restarts() == 0) {
        const int total = MakeLargeDisc(30, 100);
        ASSERT_GT(total, 3000);
        bool ok = false;
        const FaultMount programFiles = ProgramFilesBehindFaultFs(point, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(0, RunDefaultInstall(true, 180000));
        ASSERT_NO_FATAL_FAILURE(PutFile(note, "the player's own"));
        bool treeBack = true;
        {
            // The Start-menu folder's mount goes before the restart, where no destructor runs;
            // Program Files stays behind faultfs through it.
            std::optional<MountsOfTest> mounts;
            if (!HeldInTheWalk(point))
                mounts.emplace();
            KillAt(point, programFiles, FilesBelow(folder).size(), &treeBack);
        }
        ASSERT_TRUE(treeBack) << "the mounts are not as the restart needs them";
        RestartTheMachine();
        return;
    }
    // What is still mounted goes at the end.
    MountsOfTest mounts;
    ASSERT_EQ(1, Restarts());
    if (point.next == NextStep::startFinishes) {
        // Killed in its closing removals, after the state folder noted the files gone: the next
        // start removes the rest without a box, and its menu offers the installation.
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        ExpectNoDeadEnd(run.boxes);
        EXPECT_TRUE(run.boxes.empty()) << Utf8(run.boxes.empty() ? string() : run.boxes[0].text);
        PressButton(run.menu, IDC_MENU_QUIT);
        EXPECT_EQ(0, WaitForExit(run.launcher));
        EXPECT_FALSE(FolderExistsAt(SampleStateFolder()));
        ExpectRemovedButTheNote();
        return;
    }
    std::vector<ShownBox> beforeMenu;
    Started program = StartNextStep(point.next, beforeMenu);
    ASSERT_TRUE(program.process);
    std::vector<ShownBox> boxes = UninstallToTheEnd(program);
    boxes.insert(boxes.begin(), beforeMenu.begin(), beforeMenu.end());
    for (const ShownBox &box : boxes)
        printf("shown: %s / %s\n", Utf8(box.caption).c_str(), Utf8(box.text).c_str());
    ExpectNoDeadEnd(boxes);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("アンインストールが無事終了致しました。", boxes.back().text) << "the closing notice comes last";
    ExpectRemovedButTheNote();
}

const KillPoint &Point(const string &name)
{
    return RowNamed(killPoints, name);
}

// One case a kill point, each in a prefix of its own.
TEST(UninstallKill, LauncherAtTheFirstDeletion) { RunKillPoint(Point("launcher, at the first deletion")); }
TEST(UninstallKill, LauncherAQuarterDeleted) { RunKillPoint(Point("launcher, a quarter deleted")); }
TEST(UninstallKill, LauncherThreeQuartersDeleted) { RunKillPoint(Point("launcher, three quarters deleted")); }
TEST(UninstallKill, LauncherClosingAtTheUninstaller) { RunKillPoint(Point("launcher, closing, at the uninstaller")); }
TEST(UninstallKill, LauncherClosingAtTheRecord) { RunKillPoint(Point("launcher, closing, at the record")); }
TEST(UninstallKill, UninstallerAtTheFirstDeletion) { RunKillPoint(Point("uninstaller, at the first deletion")); }
TEST(UninstallKill, UninstallerAQuarterDeleted) { RunKillPoint(Point("uninstaller, a quarter deleted")); }
TEST(UninstallKill, UninstallerThreeQuartersDeleted) { RunKillPoint(Point("uninstaller, three quarters deleted")); }
TEST(UninstallKill, UninstallerClosingAtTheUninstaller)
{
    RunKillPoint(Point("uninstaller, closing, at the uninstaller"));
}
TEST(UninstallKill, UninstallerClosingAtTheRecord) { RunKillPoint(Point("uninstaller, closing, at the record")); }

// Files of the copy list that the player made read-only or holds open (without sharing their
// deletion), in both uninstalls: the read-only one goes; the one in use is left to the next
// start with its folder, and the closing notice says so. After the restart it is gone.
void RunLockedFiles(Host host)
{
    if (Restarts() == 0) {
        ASSERT_TRUE(InstallSampleDisc(false));
    }
    // A file at the top of the install folder, and one in a folder of its own.
    const set<string> files = ExpectedFiles(false);
    const auto top = std::find_if(files.begin(), files.end(), [](const string &f) { return f.find('\\') == string::npos; });
    const auto nested = std::find_if(files.rbegin(), files.rend(), [](const string &f) { return f.find('\\') != string::npos; });
    ASSERT_TRUE(top != files.end() && nested != files.rend());
    const string readOnly = folder + "\\" + *top;
    const string inUse = folder + "\\" + *nested;
    const string inUseFolder = inUse.substr(0, inUse.rfind('\\'));
    if (Restarts() == 0) {
        ASSERT_NO_FATAL_FAILURE(PutFile(note, "the player's own"));
        ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
        HANDLE held = CreateFileA(inUse.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        MenuRun run;
        HWND settings = nullptr;
        Started program = OpenSettings(host, run, settings);
        ASSERT_TRUE(program.process && settings);
        std::vector<ShownBox> boxes = UninstallToTheEnd(program);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ("御待たせ致しました", boxes.back().caption);
        EXPECT_EQ("アンインストールが終了致しました。\n"
                  "使用中のファイルがあったため、一部のファイルはパソコンの次回起動時に削除されます。",
                  boxes.back().text);
        EXPECT_FALSE(FileExistsAt(readOnly)) << "the read-only file";
        EXPECT_TRUE(FileExistsAt(inUse));
        const std::vector<string> pending = PendingDeletions();
        const auto file = std::find(pending.begin(), pending.end(), inUse);
        const auto itsFolder = std::find(pending.begin(), pending.end(), inUseFolder);
        EXPECT_TRUE(file != pending.end() && itsFolder != pending.end() && file < itsFolder)
            << "the file, then its folder, go at the next start";
        ExpectInstallationRemoved();
        // The handle is held to the end: the restart ends this process.
        RestartTheMachine();
        return;
    }
    ASSERT_EQ(1, Restarts());
    EXPECT_FALSE(FileExistsAt(inUse)) << "the file in use went at the restart";
    EXPECT_FALSE(FolderExistsAt(inUseFolder));
    ExpectRemovedButTheNote();
}

TEST(UninstallLockedFiles, TheLaunchersUninstall) { RunLockedFiles(Host::launcher); }
TEST(UninstallLockedFiles, TheInstalledUninstaller) { RunLockedFiles(Host::installedUninstaller); }

}  // namespace
