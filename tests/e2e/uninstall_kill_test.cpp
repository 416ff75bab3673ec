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
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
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
const char *const lastToGo[] = {"AN\\CP_Data.suk", "AN\\AN_Data.suk", "AN\\UN_Data.suk", "AN\\uninstall1.exe"};

enum class Host { launcher, installedUninstaller };
enum class Moment { firstDeletion, quarterDeleted, threeQuartersDeleted, closingRemovals };
enum class NextStep { menu, uninstaller, listEntry };

struct KillPoint {
    const char *name;
    Host host;
    Moment moment;
    NextStep next;
    // A file of the record folder that another program (a scanner, say) holds open without
    // sharing its deletion from the start of the deletion to the kill: the closing removals
    // try it again for a moment, and the kill comes in that moment.
    const char *held;
};

const KillPoint killPoints[] = {
    {"launcher, at the first deletion", Host::launcher, Moment::firstDeletion, NextStep::menu, nullptr},
    {"launcher, a quarter deleted", Host::launcher, Moment::quarterDeleted, NextStep::menu, nullptr},
    {"launcher, three quarters deleted", Host::launcher, Moment::threeQuartersDeleted, NextStep::listEntry, nullptr},
    {"launcher, closing, at the uninstaller", Host::launcher, Moment::closingRemovals, NextStep::menu,
     "AN\\uninstall1.exe"},
    {"launcher, closing, at the record", Host::launcher, Moment::closingRemovals, NextStep::menu, "AN\\AN_Data.suk"},
    {"uninstaller, at the first deletion", Host::installedUninstaller, Moment::firstDeletion, NextStep::listEntry,
     nullptr},
    {"uninstaller, a quarter deleted", Host::installedUninstaller, Moment::quarterDeleted, NextStep::uninstaller,
     nullptr},
    {"uninstaller, three quarters deleted", Host::installedUninstaller, Moment::threeQuartersDeleted, NextStep::menu,
     nullptr},
    {"uninstaller, closing, at the uninstaller", Host::installedUninstaller, Moment::closingRemovals,
     NextStep::listEntry, "AN\\uninstall1.exe"},
    {"uninstaller, closing, at the record", Host::installedUninstaller, Moment::closingRemovals, NextStep::menu,
     "AN\\AN_Data.suk"},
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

// The bar's position in the program's progress dialog; -1 while there is none.
int BarPosition(DWORD processId)
{
    HWND progress = ProgressDialogOf(processId);
    DWORD_PTR position = 0;
    if (!progress || !SendMessageTimeoutA(GetDlgItem(progress, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG,
                                          1000, &position))
        return -1;
    return static_cast<int>(position);
}

// True once the deletion has come to the moment. In the closing removals: the desktop link
// gone (the first of them), or, with the record held, the uninstaller gone (the last before
// the record).
bool Reached(const KillPoint &point, DWORD processId)
{
    switch (point.moment) {
    case Moment::firstDeletion:
        return ProgressDialogOf(processId) != nullptr;
    case Moment::quarterDeleted:
        return BarPosition(processId) >= 25;
    case Moment::threeQuartersDeleted:
        return BarPosition(processId) >= 75;
    case Moment::closingRemovals:
        return string(point.held) == "AN\\uninstall1.exe" ? !FileExistsAt(desktopLink) : !FileExistsAt(sampleUninstaller);
    }
    return false;
}

// Follows the deletion to the moment and has the program killed there: SIGKILL of its own
// Wine process, found by the prefix and its command line, by a host program that waits for
// a trigger file, so that the kill follows the moment within milliseconds.
void KillAt(const KillPoint &point, size_t total)
{
    MenuRun run;
    HWND settings = nullptr;
    Started program = OpenSettings(point.host, run, settings);
    ASSERT_TRUE(program.process && settings);
    const string trigger = "C:\\kill-now";
    DeleteFileA(trigger.c_str());
    DeleteFileA((trigger + ".ready").c_str());
    const char *name = point.host == Host::launcher ? "Install.exe" : "uninstall1.exe";
    const string triggerOnHost = UnixPath("C:\\") + "/kill-now";
    const HostRun killer = StartOnHost(
        {BenchScript("kill-program"), PrefixOnHost(), name, "--once-there", triggerOnHost, triggerOnHost + ".ready"});
    ASSERT_FALSE(killer.statusFile.empty());
    ASSERT_TRUE(WaitUntil([&] { return FileExistsAt(trigger + ".ready"); }, "the killer to find the process", 60000));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (point.held) {
        held = CreateFileA((folder + "\\" + point.held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held) << point.held;
    }
    PressButton(settings, IDC_UNINSTALL_START);
    bool reached = false;
    for (DWORD start = GetTickCount(); !reached && StillRunning(program) && GetTickCount() - start < 120000; Sleep(1))
        reached = Reached(point, program.processId);
    // The label is read in the walk only: in the closing removals the dialog's thread is busy
    // and a read would wait for their end.
    const bool inTheWalk = point.moment == Moment::quarterDeleted || point.moment == Moment::threeQuartersDeleted;
    string label;
    HWND progress = inTheWalk ? ProgressDialogOf(program.processId) : nullptr;
    if (progress)
        label = ControlText(progress, IDC_PROGRESS_FILE);
    ASSERT_TRUE(WriteFileBytes(trigger, "now"));
    string output;
    EXPECT_EQ(0, WaitForHost(killer, &output, 150000)) << output;
    WaitForExit(program, 15000);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    ASSERT_FALSE(StillRunning(program)) << "killed: " << output;
    ASSERT_TRUE(reached) << "the deletion never came to the moment";
    DeleteFileA(trigger.c_str());
    if (inTheWalk) {
        // The label names the file being deleted.
        EXPECT_EQ(0u, label.rfind("..\\", 0)) << Utf8(label);
        EXPECT_NE(string::npos, label.find("を削除中")) << Utf8(label);
        EXPECT_EQ(string::npos, label.find("コピー")) << Utf8(label);
    }

    // What the kill left: before the closing removals, the whole record with the uninstaller,
    // the install-path value and the list entry, for the next run.
    const size_t left = FilesBelow(folder).size();
    printf("killed %s: %zu of %zu files left; record %s, uninstaller %s, value %s, list entry %s, desktop link %s\n",
           point.name, left, total, FileExistsAt(folder + "\\AN\\AN_Data.suk") ? "there" : "gone",
           FileExistsAt(sampleUninstaller) ? "there" : "gone", InstallPathIsThere() ? "there" : "gone",
           RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry) ? "there" : "gone",
           FileExistsAt(desktopLink) ? "there" : "gone");
    if (point.moment != Moment::closingRemovals) {
        for (const char *file : lastToGo)
            EXPECT_TRUE(FileExistsAt(folder + "\\" + file)) << file;
    } else {
        // The closing removals have begun; the held file and what follows it stay.
        EXPECT_FALSE(FileExistsAt(desktopLink));
        EXPECT_TRUE(FileExistsAt(folder + "\\" + point.held)) << point.held;
        EXPECT_EQ(string(point.held) == "AN\\uninstall1.exe", FileExistsAt(sampleUninstaller))
            << "the uninstaller goes before the record";
    }
    EXPECT_TRUE(InstallPathIsThere());
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    if (point.moment == Moment::firstDeletion) {
        EXPECT_GT(left, total / 2) << "the kill came late";
    } else if (point.moment != Moment::closingRemovals) {
        EXPECT_GT(left, 4u) << "the walk had ended before the kill";
    }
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
        return PressMenuUninstall(run, sampleUninstaller);
    }
    case NextStep::uninstaller:
        return StartInstalledUninstaller(sampleUninstaller);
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
        ASSERT_EQ(0, RunDefaultInstall(true, 180000));
        ASSERT_NO_FATAL_FAILURE(PutFile(note, "the player's own"));
        ASSERT_NO_FATAL_FAILURE(KillAt(point, FilesBelow(folder).size()));
        RestartTheMachine();
        return;
    }
    ASSERT_EQ(1, Restarts());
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
