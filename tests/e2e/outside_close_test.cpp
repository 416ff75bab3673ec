// The real Install.exe's main window closed from outside (WM_CLOSE, as "End task" sends
// it) while a run works on the disk: mid-copy the install run is taken back and the machine
// is as before it; mid-deletion the uninstall run still removes the whole installation, in
// the launcher as in the installed uninstaller.
// The disc is the sample disc with a few thousand more small files. The run is held at its
// point by faultfs (tests/bench/fault_mounts.h): the copy at the read of a bulk file after a
// number of others, the deletion at the listing of a bulk folder after a number of others;
// the close comes while it waits there, and the hold goes once the close has been taken.
#include "resources/resource.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;                        // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));    // C:\Program Files\ぷるえもなか
const string makerMenu = "\\ぷるぇもなか";                         // below the Start menu's Programs

// The bulk files that the copy has read whole before the held one, and the bulk folders that
// the deletion has walked before the held one.
const unsigned bulkFilesBefore = 200;
const unsigned bulkFoldersBefore = 15;

// Closes the program's main window from outside and waits, bounded, until it is gone: the
// program has taken the close (its procedure has noted it) while the run is held.
bool CloseWhileHeld(HWND main)
{
    return PostMessageA(main, WM_CLOSE, 0, 0) && WaitUntil([&] { return !IsWindow(main); }, "the close taken", 60000);
}

// The folders in the install's bulk folder, listed by that folder alone: a listing of a
// folder below it may be held, and faultfs keeps every look into a held folder waiting.
size_t BulkFoldersLeft()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\bulk\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "no listing of the bulk folder (error " << GetLastError() << ")";
        return 0;
    }
    size_t folders = 0;
    do {
        const string name = found.cFileName;
        folders += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..";
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return folders;
}

// The install's tree behind faultfs, from the Program Files folder down (the install and
// maker folders stay removable), with the deletion's listing of a bulk folder held after
// the others. The installation is made behind the mount, the fault off (SetFault turns it
// on once the install is whole): the install and maker folders the uninstall finds are then the ones the
// state folder names, as they would be on one disk.
FaultMount HoldDeletionInBulk(bool *ok)
{
    const FaultMount tree =
        PutTreeBehindFaultFs("C:\\Program Files", HoldAfter("readdir", bulkFoldersBefore, "*/Brimvale/bulk/*"), ok);
    *ok = *ok && ClearFault(tree);
    return tree;
}

// Waits for the held listing and closes the program there: the deletion is under way (bulk
// folders walked before) and the held folder still whole. The hold goes once the close has
// been taken.
void CloseAtHeldListing(const FaultMount &tree, HWND progress, HWND main)
{
    const string held = WaitForHeldRead(tree);
    ASSERT_NE(string::npos, held.find("/Brimvale/bulk/")) << "no listing of a bulk folder held: " << held;
    // The walk removes each bulk folder once it has emptied it: those before the held one.
    EXPECT_EQ(30u - bulkFoldersBefore, BulkFoldersLeft()) << "bulk folders left at the held " << held;
    ASSERT_TRUE(IsWindowVisible(progress)) << "the deletion had ended before the close";
    ASSERT_TRUE(main);
    const bool closed = CloseWhileHeld(main);
    ASSERT_TRUE(ClearFault(tree));
    ASSERT_TRUE(closed);
}

// A full install of the disc on D: through the real screens, the desktop link asked for.
bool InstallLargeDisc()
{
    return RunDefaultInstall(true, 180000) == 0 && FileExistsAt(folder + "\\AN\\AN_Data.suk");
}

// Nothing of an install run: no value, key, link or record of it.
void ExpectNoInstallationLeft()
{
    string value;
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &value))
        << "the install-path value: " << Utf8(value);
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    EXPECT_FALSE(FolderExistsAt(ProgramsFolder() + makerMenu)) << "the maker's Start-menu folder";
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_FALSE(FileExistsAt(folder + "\\AN\\CP_Data.suk"));
    EXPECT_FALSE(FileExistsAt(folder + "\\AN\\AN_Data.suk"));
}

// Whatever an earlier case left, so that each case starts from a machine without the game.
void ForgetInstallation()
{
    DeleteTree(makerRoot);
    DeleteTree(ProgramsFolder() + makerMenu);
    DeleteFileA((DesktopFolder() + "\\ブリムベイル.lnk").c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Puruemonaka");
}

struct CloseCase {
    const char *name;
    std::vector<string> usersFiles;  // in the install folder before the run
};

TEST(OutsideClose, MidCopyTheInstallRunIsTakenBackAndTheUsersFilesStay)
{
    const CloseCase cases[] = {
        {"into a fresh destination", {}},
        {"beside the user's own files", {"メモ.txt", "prg\\メモ.txt"}},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        MountsOfTest mounts;
        ForgetInstallation();
        const int total = MakeLargeDisc();
        ASSERT_GT(total, 3000);
        for (const string &file : c.usersFiles) {
            const string path = folder + "\\" + file;
            ASSERT_TRUE(MakeFolders(path.substr(0, path.rfind('\\'))));
            ASSERT_TRUE(WriteFileBytes(path, "the user's own"));
        }
        const set<string> foldersBefore = FoldersBelow(folder);
        const string standinLog = UseStandinLog();
        bool ok = false;
        const FaultMount disc = PutDiscBehindFaultFs(HoldAfter("read", bulkFilesBefore, "data/bulk/*"), &ok);
        ASSERT_TRUE(ok);

        MenuRun run;
        ASSERT_TRUE(StartDefaultCopy(run, c.usersFiles.empty()));
        HWND progress = WaitForProgressDialog(run.launcher);
        ASSERT_TRUE(progress);
        const string held = WaitForHeldRead(disc);
        ASSERT_EQ(0u, held.rfind("data/bulk/", 0)) << "no read of a bulk file held: " << held;
        // The copy waits at the file: the bulk files before it are copied, the rest not yet.
        set<string> bulkCopied = FilesBelow(folder + "\\bulk");
        string heldTarget = held.substr(string("data/bulk/").size());
        std::replace(heldTarget.begin(), heldTarget.end(), '/', '\\');
        bulkCopied.erase(heldTarget);
        EXPECT_EQ(bulkFilesBefore, bulkCopied.size()) << "bulk files copied before the held " << held;
        ASSERT_TRUE(IsWindowVisible(progress)) << "the copy had ended before the close";
        HWND main = MainWindowOf(run.launcher);
        ASSERT_TRUE(main);
        const bool closed = CloseWhileHeld(main);
        ASSERT_TRUE(ClearFault(disc));
        ASSERT_TRUE(closed);

        long exitCode = -1;
        std::vector<string> shown = WindowsUntilExit(run.launcher, &exitCode, 120000);
        EXPECT_EQ(0, exitCode);
        EXPECT_EQ(shown.end(), std::find(shown.begin(), shown.end(), string("質問")))
            << "the run went on to its desktop question";

        std::set<string> expectedFiles(c.usersFiles.begin(), c.usersFiles.end());
        EXPECT_EQ(expectedFiles, FilesBelow(folder)) << "what the run copied is gone, the user's files stay";
        EXPECT_EQ(foldersBefore, FoldersBelow(folder)) << "the folders the run made are gone";
        EXPECT_EQ(!c.usersFiles.empty(), FolderExistsAt(makerRoot)) << "the maker folder, made by the run or not";
        ExpectNoInstallationLeft();
        EXPECT_TRUE(ReadStandinLog(standinLog).empty()) << "a program of <RUN> was started";
        EXPECT_TRUE(FolderExistsAt("C:\\Program Files"));
    }
}

TEST(OutsideClose, MidDeletionTheUninstallRunRemovesTheWholeInstallation)
{
    const int total = MakeLargeDisc();
    ASSERT_GT(total, 3000);
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount tree = HoldDeletionInBulk(&ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(InstallLargeDisc());
    ASSERT_EQ(static_cast<size_t>(total) + 3, FilesBelow(folder).size()) << "the copied files and the record's three files";
    ASSERT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    ASSERT_TRUE(FolderExistsAt(ProgramsFolder() + makerMenu));
    // On only now: the listings of the bulk folders above are this test's own, and the hold
    // counts every listing it lets through.
    ASSERT_TRUE(SetFault(tree));

    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    ClickButton(settings, IDC_UNINSTALL_COMPLETE);
    ASSERT_TRUE(WaitUntil([&] { return ButtonChecked(settings, IDC_UNINSTALL_COMPLETE); }, "完全に消す checked", 5000));
    PressButton(settings, IDC_UNINSTALL_START);
    HWND progress = WaitForProgressDialog(run.launcher);
    ASSERT_TRUE(progress);
    ASSERT_NO_FATAL_FAILURE(CloseAtHeldListing(tree, progress, MainWindowOf(run.launcher)));

    EXPECT_EQ(0, WaitForExit(run.launcher, 120000));
    EXPECT_FALSE(FolderExistsAt(folder)) << "left: " << Describe(TreeBelow(folder));
    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "the emptied maker folder; left: " << Describe(TreeBelow(makerRoot));
    ExpectNoInstallationLeft();
}

TEST(OutsideClose, MidDeletionTheInstalledUninstallerRemovesTheWholeInstallation)
{
    const int total = MakeLargeDisc();
    ASSERT_GT(total, 3000);
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount tree = HoldDeletionInBulk(&ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(InstallLargeDisc());
    ASSERT_TRUE(SetFault(tree));
    Started copy = StartInstalledUninstaller(folder + "\\AN\\uninstall1.exe");
    ASSERT_TRUE(copy.process);
    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDYES);
    HWND settings = WaitForWindow("アンインストールの設定", "#32770", copy.processId);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_UNINSTALL_START);
    HWND progress = WaitForProgressDialog(copy);
    ASSERT_TRUE(progress);
    ASSERT_NO_FATAL_FAILURE(CloseAtHeldListing(tree, progress, MainWindowOf(copy, "Uninstall1")));

    EXPECT_EQ(0, WaitForExit(copy, 120000));
    EXPECT_FALSE(FolderExistsAt(folder)) << "left: " << Describe(TreeBelow(folder));
    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "the emptied maker folder; left: " << Describe(TreeBelow(makerRoot));
    ExpectNoInstallationLeft();
    ExpectInstallationRemoved();
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the temp copy to go", 10000));
}

}  // namespace
