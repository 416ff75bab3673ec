// The real Install.exe's main window closed from outside (WM_CLOSE, as "End task" sends
// it) while a run works on the disk: mid-copy the install run is taken back and the machine
// is as before it; mid-deletion the uninstall run still removes the whole installation, in
// the launcher as in the installed uninstaller.
// The disc is the sample disc with a few thousand more small files, so that the copy and
// the deletion are still running when the close arrives.
#include "resources/resource.h"
#include "tests/bench/copy_run.h"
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

// Waits, bounded, until the number of files below the install folder satisfies `reached`;
// gives the last count. Its listings of the folders are another program's, as a file
// manager's would be: the run must bear them.
template <typename Condition>
size_t WaitForFileCount(const Started &program, Condition reached)
{
    size_t count = FilesBelow(folder).size();
    for (DWORD start = GetTickCount(); !reached(count) && GetTickCount() - start < 60000 && StillRunning(program);
         Sleep(20))
        count = FilesBelow(folder).size();
    return count;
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

        MenuRun run;
        ASSERT_TRUE(StartDefaultCopy(run, c.usersFiles.empty()));
        HWND progress = WaitForProgressDialog(run.launcher);
        ASSERT_TRUE(progress);
        const size_t users = c.usersFiles.size();
        const size_t atClose = WaitForFileCount(run.launcher, [&](size_t n) { return n >= users + 200; });
        ASSERT_GE(atClose, users + 200) << "the copy did not get under way";
        ASSERT_TRUE(IsWindowVisible(progress)) << "the copy had ended before the close";
        HWND main = MainWindowOf(run.launcher);
        ASSERT_TRUE(main);
        PostMessageA(main, WM_CLOSE, 0, 0);

        long exitCode = -1;
        std::vector<string> shown = WindowsUntilExit(run.launcher, &exitCode, 120000);
        EXPECT_EQ(0, exitCode);
        EXPECT_LT(atClose, static_cast<size_t>(total) / 2) << "the close came late in the copy";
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
    ASSERT_TRUE(InstallLargeDisc());
    ASSERT_EQ(static_cast<size_t>(total) + 3, FilesBelow(folder).size()) << "the copied files and the record's three files";
    ASSERT_TRUE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    ASSERT_TRUE(FolderExistsAt(ProgramsFolder() + makerMenu));

    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    ClickButton(settings, IDC_UNINSTALL_COMPLETE);
    ASSERT_TRUE(WaitUntil([&] { return ButtonChecked(settings, IDC_UNINSTALL_COMPLETE); }, "完全に消す checked", 5000));
    PressButton(settings, IDC_UNINSTALL_START);
    HWND progress = WaitForProgressDialog(run.launcher);
    ASSERT_TRUE(progress);
    const size_t atClose = WaitForFileCount(run.launcher, [&](size_t n) { return n + 200 <= static_cast<size_t>(total); });
    ASSERT_LE(atClose + 200, static_cast<size_t>(total)) << "the deletion did not get under way";
    ASSERT_TRUE(IsWindowVisible(progress)) << "the deletion had ended before the close";
    HWND main = MainWindowOf(run.launcher);
    ASSERT_TRUE(main);
    PostMessageA(main, WM_CLOSE, 0, 0);

    EXPECT_EQ(0, WaitForExit(run.launcher, 120000));
    EXPECT_GT(atClose, static_cast<size_t>(total) / 2) << "the close came late in the deletion";
    EXPECT_FALSE(FolderExistsAt(folder)) << "left: " << Describe(TreeBelow(folder));
    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "the emptied maker folder; left: " << Describe(TreeBelow(makerRoot));
    ExpectNoInstallationLeft();
}

TEST(OutsideClose, MidDeletionTheInstalledUninstallerRemovesTheWholeInstallation)
{
    const int total = MakeLargeDisc();
    ASSERT_GT(total, 3000);
    ASSERT_TRUE(InstallLargeDisc());
    Started copy = StartInstalledUninstaller(folder + "\\AN\\uninstall1.exe");
    ASSERT_TRUE(copy.process);
    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDYES);
    HWND settings = WaitForWindow("アンインストールの設定", "#32770", copy.processId);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_UNINSTALL_START);
    HWND progress = WaitForProgressDialog(copy);
    ASSERT_TRUE(progress);
    const size_t atClose = WaitForFileCount(copy, [&](size_t n) { return n + 200 <= static_cast<size_t>(total); });
    ASSERT_LE(atClose + 200, static_cast<size_t>(total)) << "the deletion did not get under way";
    ASSERT_TRUE(IsWindowVisible(progress)) << "the deletion had ended before the close";
    HWND main = MainWindowOf(copy, "Uninstall1");
    ASSERT_TRUE(main);
    PostMessageA(main, WM_CLOSE, 0, 0);

    EXPECT_EQ(0, WaitForExit(copy, 120000));
    EXPECT_FALSE(FolderExistsAt(folder)) << "left: " << Describe(TreeBelow(folder));
    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "the emptied maker folder; left: " << Describe(TreeBelow(makerRoot));
    ExpectNoInstallationLeft();
    ExpectInstallationRemoved();
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the temp copy to go", 10000));
}

}  // namespace
