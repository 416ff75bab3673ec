// What a whole installation of the sample disc leaves behind, driven through the real
// Install.exe's screens: the copied tree, the registry values, the shortcuts, the hidden
// uninstall record, the program of <RUN>, and the progress dialog that waits for the copy.
#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives complete installations through the program's windows, then compares the disk, registry,
// shortcuts and uninstall record with what the sample disc should leave. A test fills in the
// options, RunInstall prepares the disc and answers the windows in order, and WatchProgress
// samples the bar between the confirmation and the last question. Both write into one InstallRun,
// which the test reads afterwards. RunInstall returns a partly filled result when a window is
// missing, so a test has to check sawProgress before relying on the rest. The later checks need
// the same minimum choice that the run was given.
struct InstallOptions {
    bool minimum = false;
    bool desktopShortcut = true;
    bool browseToDesktop = false;  // the destination: the desktop folder, else C:\Program Files
    const char *declaredCount = nullptr;  // replaces the type's count in the script
};

// The defaults describe a failed run: an exit code of -1, no progress seen and an incomplete list.
// A run that returns early therefore cannot pass for a good one.
struct InstallRun {
    std::string folder;      // the install folder
    std::string standinLog;
    long exitCode = -1;
    bool sawProgress = false;
    // Samples taken about every 10 ms, not every step of the bar. Repeated values stay in, and a
    // short step can be missed.
    std::vector<int> positions;  // the bar while the dialog showed
    bool listCompleteAtClose = false;
    // One less than the number of lines RecordLines returns, because one line of a complete list
    // is not a file. A text without lines gives -1.
    int filesListedAtClose = 0;
    bool barAtEndWhileCopying = false;  // 100 while the copy list was still open
};

// What the watch of the progress dialog saw, for the failure messages.
std::string Describe(const InstallRun &run)
{
    std::string text = std::to_string(run.positions.size()) + " bar positions read";
    // front and back are undefined on an empty vector, and a run whose dialog was missed has no
    // positions.
    if (!run.positions.empty())
        text += ", from " + std::to_string(run.positions.front()) + " to " + std::to_string(run.positions.back());
    text += run.listCompleteAtClose ? "; the copy list was complete at the close with "
                                    : "; the copy list was open or incomplete at the close with ";
    return text + std::to_string(run.filesListedAtClose) + " lines";
}

// #32770 is the class of every standard dialog, message boxes included, so only the bar control
// tells this one apart.
bool IsProgressDialog(HWND window)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpA(name, "#32770") == 0 && GetDlgItem(window, IDC_PROGRESS_BAR) != nullptr;
}

// Follows the progress dialog from its appearance to its end. When it is gone the copy
// list must be closed (the worker holds it without sharing) and complete.
void WatchProgress(const Started &program, const std::string &folder, InstallRun &run)
{
    HWND dialog = nullptr;
    // Both loops count from this one start: 60 seconds for the dialog to appear and 180 for it to
    // end. A dialog found after 50 seconds has 130 left. The unsigned subtraction stays right when
    // the tick counter wraps.
    DWORD start = GetTickCount();
    while (!dialog && GetTickCount() - start < 60000 && StillRunning(program)) {
        for (HWND window : TopLevelWindows(program.processId))
            if (IsProgressDialog(window))
                dialog = window;
        Sleep(5);
    }
    // A fatal assertion leaves only this function, so RunInstall has to ask for HasFatalFailure
    // after the call.
    ASSERT_TRUE(dialog) << "no progress dialog. On screen:\n" << DescribeScreen();
    run.sawProgress = true;
    const std::string listPath = folder + "\\AN\\CP_Data.suk";
    // A hidden dialog counts as closed, just like a destroyed one.
    while (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - start < 180000) {
        DWORD_PTR position = 0;
        // The timeout keeps the test from hanging on a dialog that does not answer. IsWindow is
        // asked again after the reply because the dialog may have gone during the call, and a
        // stray 0 would break the ascending order the tests check.
        if (SendMessageTimeoutA(GetDlgItem(dialog, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 1000,
                                &position) &&
            IsWindow(dialog)) {
            run.positions.push_back(static_cast<int>(position));
            if (position == 100 && !run.barAtEndWhileCopying) {
                bool open = false;
                // The flag tells whether this test could read the list, not whether the worker has
                // it open. False at position 100 therefore means that the copy is still going on.
                ReadFileBytes(listPath, &open);
                run.barAtEndWhileCopying = !open;
            }
        }
        Sleep(10);
    }
    // Read straight after the loop, since any delay would give a late copy time to finish and
    // would hide a dialog that closed too early.
    bool readable = false;
    std::string text = DecodeSukBytes(ReadFileBytes(listPath, &readable));
    // The ending is 7 characters: 5 for the mark and 2 line feeds. The size is tested first
    // because size() - 7 would wrap on a shorter text and compare would throw.
    run.listCompleteAtClose = readable && text.size() >= 7 && text.compare(text.size() - 7, 7, "<END>\n\n") == 0;
    run.filesListedAtClose = static_cast<int>(RecordLines(text).size()) - 1;
}

// One whole installation from the launch menu to the program's end.
InstallRun RunInstall(const InstallOptions &options)
{
    InstallRun run;
    EXPECT_TRUE(MakeDisc('D', true));
    if (options.declaredCount) {
        // The script has to be changed before OpenInstallSettings starts the program. rfind with
        // position 0 matches only at the start of a line, so a count of 5000 turns that line into
        // FULL_KAZU=5000 and leaves the others alone.
        std::vector<std::string> lines = DiscScriptLines();
        const std::string key = options.minimum ? "MINI_KAZU=" : "FULL_KAZU=";
        for (std::string &line : lines)
            if (line.rfind(key, 0) == 0)
                line = key + options.declaredCount;
        WriteDiscScript(lines);
        if (testing::Test::HasFatalFailure())
            return run;
    }
    run.standinLog = UseStandinLog();
    const std::string root = options.browseToDesktop ? ShellFolder(CSIDL_DESKTOPDIRECTORY) : "C:\\Program Files";
    // Worked out here and not read from a dialog, so the checks have an expectation that does not
    // depend on the program.
    run.folder = root + "\\ぷるえもなか\\Brimvale";

    MenuRun menu;
    HWND settings = OpenInstallSettings(menu);
    if (!settings)
        return run;
    if (options.minimum && !ChooseRadioButton(settings, IDC_SETTINGS_MINIMUM))
        return run;
    if (options.browseToDesktop) {
        HWND browser = OpenFolderBrowser(menu.launcher, settings);
        if (!browser || !AnswerFolderBrowser(browser, IDOK))
            return run;
        // The destination field changes some time after the browser closes, so the old text is
        // passed in and the wait ends when it differs.
        EXPECT_EQ(Utf8(root), Utf8(WaitForTextChange(settings, IDC_SETTINGS_DESTINATION, "C:\\Program Files")));
    }
    PressButton(settings, IDC_SETTINGS_INSTALL);
    std::vector<ShownBox> boxes = AnswerBoxes(menu.launcher, 1);  // the new maker folder
    EXPECT_EQ(1u, boxes.size());
    HWND confirmation = WaitForDialog(menu.launcher, "確認");
    if (!confirmation)
        return run;
    // Nothing may come between this press and the watch, or the first positions of the bar are
    // lost.
    PressButton(confirmation, IDC_CONFIRM_START);
    WatchProgress(menu.launcher, run.folder, run);
    if (testing::Test::HasFatalFailure())
        return run;

    HWND question = WaitForWindow("質問", "#32770", menu.launcher.processId, 60000);
    if (!question)
        return run;
    // The text is compared because other questions of the program carry the same caption.
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
    PressButton(question, options.desktopShortcut ? IDYES : IDNO);
    // No dialog or message follows the last question.
    std::vector<std::string> later;
    DWORD start = GetTickCount();
    while (StillRunning(menu.launcher) && GetTickCount() - start < 60000) {
        // The question itself may still be closing and is left out. Each other dialog is noted
        // once by its title, however many rounds it stays up.
        for (HWND window : TopLevelWindows(menu.launcher.processId)) {
            char name[32] = {};
            GetClassNameA(window, name, sizeof name);
            if (window != question && lstrcmpA(name, "#32770") == 0 &&
                std::find(later.begin(), later.end(), WindowText(window)) == later.end())
                later.push_back(WindowText(window));
        }
        Sleep(30);
    }
    run.exitCode = WaitForExit(menu.launcher, 1000);
    EXPECT_TRUE(later.empty()) << "shown after the last question: " << Utf8(later.empty() ? "" : later[0]);
    return run;
}

TEST(InstallEffects, AFullInstallOfTheSampleDisc)
{
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall({}));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.listCompleteAtClose) << "the progress dialog closed before the copy had ended; " << Describe(run);
    ASSERT_FALSE(run.positions.empty());
    EXPECT_TRUE(std::is_sorted(run.positions.begin(), run.positions.end()));
    // 99 is enough because the dialog can close between two samples, before a position of 100 is
    // read.
    EXPECT_GE(run.positions.back(), 99);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run.folder, false));
    ExpectRegistry(run.folder, false);
    ASSERT_NO_FATAL_FAILURE(ExpectShortcuts(run.folder, true));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run.folder, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run.folder, run.standinLog));
}

TEST(InstallEffects, AMinimumInstallAnsweringNoToTheDesktopShortcut)
{
    InstallOptions options;
    options.minimum = true;
    options.desktopShortcut = false;
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_TRUE(run.listCompleteAtClose) << Describe(run);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run.folder, true));
    ExpectRegistry(run.folder, true);
    ASSERT_NO_FATAL_FAILURE(ExpectShortcuts(run.folder, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run.folder, true));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run.folder, run.standinLog));
}

// With 100 declared for a larger copy, the bar reaches its end early. The dialog has to follow the
// copy and not the bar.
TEST(InstallEffects, FewerDeclaredFilesThanCopiedKeepTheDialogUntilTheLastFile)
{
    InstallOptions options;
    options.declaredCount = "100";
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_TRUE(run.barAtEndWhileCopying) << "the bar did not stand at its end while the copy went on; " << Describe(run);
    EXPECT_TRUE(run.listCompleteAtClose) << "the progress dialog closed before the copy had ended; " << Describe(run);
    // The exact number of files is a stronger check than the end mark alone.
    EXPECT_EQ(static_cast<int>(ExpectedFiles(false).size()), run.filesListedAtClose) << Describe(run);
    EXPECT_EQ(0, run.exitCode);
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run.folder, false));
}

// With 5000 declared the bar may stop far short of its end, so the last position is not checked
// here as it is in the full install.
TEST(InstallEffects, MoreDeclaredFilesThanCopiedEndTheDialogWhenTheCopyEnds)
{
    InstallOptions options;
    options.declaredCount = "5000";
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_TRUE(run.listCompleteAtClose) << Describe(run);
    ASSERT_FALSE(run.positions.empty());
    EXPECT_TRUE(std::is_sorted(run.positions.begin(), run.positions.end()));
    EXPECT_EQ(0, run.exitCode);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run.folder, false, false));
}

// In Shift-JIS the second byte of both characters is the code of the backslash. Code that searches
// a path byte by byte would split it inside a character and put files into a wrong folder.
TEST(InstallEffects, ADestinationWhoseNameHoldsTrailBytes5C)
{
    // The desktop, which the folder browser offers, is a folder named with ソ (83 5C) and 表
    // (95 5C).
    const std::string desktop = "C:\\ゲームソフト\\表";
    ASSERT_TRUE(MakeFolders(desktop));
    // Both keys hold the desktop path, and changing both leaves no reader with the old one.
    for (const char *key : {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"})
        ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, key, "Desktop", desktop));
    // RunInstall asks the same function for its root, so the new desktop has to be in effect
    // before the run.
    ASSERT_EQ(Utf8(desktop), Utf8(ShellFolder(CSIDL_DESKTOPDIRECTORY)));
    std::set<std::string> before = FilesBelow("C:\\ゲームソフト");

    InstallOptions options;
    options.browseToDesktop = true;
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(Utf8(desktop + "\\ぷるえもなか\\Brimvale"), Utf8(run.folder));
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run.folder, false));
    ExpectRegistry(run.folder, false);
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run.folder, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run.folder, run.standinLog));
    // Nothing landed beside the folders: every new file is the install's or its shortcut.
    std::set<std::string> after = FilesBelow("C:\\ゲームソフト");
    for (const std::string &path : before)
        after.erase(path);
    // A file directly in the maker folder, outside Brimvale, would fail here too.
    for (const std::string &path : after)
        EXPECT_TRUE(path.rfind("表\\ぷるえもなか\\Brimvale\\", 0) == 0 || path == "表\\ブリムベイル.lnk")
            << Utf8(path);
    ASSERT_NO_FATAL_FAILURE(ExpectLink(desktop + "\\ブリムベイル.lnk", run.folder + "\\Brimvale.exe", run.folder,
                                       run.folder + "\\Brimvale.ico"));
}

}  // namespace
