// What a whole installation of the sample disc leaves behind, driven through the real
// Install.exe's screens: the copied tree, the registry values, the shortcuts, the hidden
// uninstall record, the program of <RUN>, and the progress dialog that waits for the copy.
#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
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

const char gameKey[] = "SOFTWARE\\Puruemonaka\\Brimvale";

std::string ShellFolder(int id)
{
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, id, nullptr, 0, path);
    return path;
}

// The disc's setup script, decoded, as lines.
std::vector<std::string> DiscScriptLines()
{
    std::string text = DecodeSukBytes(ReadFileBytes("D:\\Install.suk"));
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size())
        lines.push_back(text.substr(at));
    return lines;
}

void WriteDiscScript(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    ASSERT_TRUE(WriteFileBytes("D:\\Install.suk", DecodeSukBytes(text)));
}

// The entries of a section of the script, between its first tag line and the next.
std::vector<std::string> Section(const std::vector<std::string> &lines, const std::string &tag)
{
    std::vector<std::string> entries;
    auto begin = std::find(lines.begin(), lines.end(), tag);
    for (auto it = begin == lines.end() ? begin : begin + 1; it != lines.end() && it->rfind(tag, 0) != 0; ++it)
        entries.push_back(*it);
    return entries;
}

std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The files of the disc's data folder that an install of the type takes: no folder with a
// dot on the way, no file whose name begins with a dot, nothing that an entry of the
// type's section begins.
std::set<std::string> ExpectedFiles(bool minimum)
{
    std::vector<std::string> exclusions = Section(DiscScriptLines(), minimum ? "<MINIMUM>" : "<FULL>");
    std::set<std::string> expected;
    for (const std::string &path : FilesBelow("D:\\data")) {
        size_t last = path.rfind('\\');
        std::string folders = last == std::string::npos ? "" : path.substr(0, last);
        std::string name = last == std::string::npos ? path : path.substr(last + 1);
        if (folders.find('.') != std::string::npos || name[0] == '.')
            continue;
        bool excluded = false;
        for (const std::string &entry : exclusions)
            excluded = excluded || Lower(path).rfind(Lower(entry), 0) == 0;
        if (!excluded)
            expected.insert(path);
    }
    return expected;
}

int DeclaredCount(const char *key)
{
    for (const std::string &line : DiscScriptLines())
        if (line.rfind(key, 0) == 0)
            return atoi(line.c_str() + strlen(key));
    return -1;
}

struct InstallOptions {
    bool minimum = false;
    bool desktopShortcut = true;
    bool browseToDesktop = false;  // the destination: the desktop folder, else C:\Program Files
    const char *declaredCount = nullptr;  // replaces the type's count in the script
};

struct InstallRun {
    std::string folder;      // the install folder
    std::string standinLog;
    long exitCode = -1;
    bool sawProgress = false;
    std::vector<int> positions;  // the bar while the dialog showed
    bool listCompleteAtClose = false;
    int filesListedAtClose = 0;
    bool barAtEndWhileCopying = false;  // 100 while the copy list was still open
};

// What the watch of the progress dialog saw, for the failure messages.
std::string Describe(const InstallRun &run)
{
    std::string text = std::to_string(run.positions.size()) + " bar positions read";
    if (!run.positions.empty())
        text += ", from " + std::to_string(run.positions.front()) + " to " + std::to_string(run.positions.back());
    text += run.listCompleteAtClose ? "; the copy list was complete at the close with "
                                    : "; the copy list was open or incomplete at the close with ";
    return text + std::to_string(run.filesListedAtClose) + " lines";
}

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
    DWORD start = GetTickCount();
    while (!dialog && GetTickCount() - start < 60000 && StillRunning(program)) {
        for (HWND window : TopLevelWindows(program.processId))
            if (IsProgressDialog(window))
                dialog = window;
        Sleep(5);
    }
    ASSERT_TRUE(dialog) << "no progress dialog. On screen:\n" << DescribeScreen();
    run.sawProgress = true;
    const std::string listPath = folder + "\\AN\\CP_Data.suk";
    while (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - start < 180000) {
        DWORD_PTR position = 0;
        if (SendMessageTimeoutA(GetDlgItem(dialog, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 1000,
                                &position) &&
            IsWindow(dialog)) {
            run.positions.push_back(static_cast<int>(position));
            if (position == 100 && !run.barAtEndWhileCopying) {
                bool open = false;
                ReadFileBytes(listPath, &open);
                run.barAtEndWhileCopying = !open;
            }
        }
        Sleep(10);
    }
    bool readable = false;
    std::string text = DecodeSukBytes(ReadFileBytes(listPath, &readable));
    run.listCompleteAtClose = readable && text.size() >= 7 && text.compare(text.size() - 7, 7, "<END>\n\n") == 0;
    run.filesListedAtClose = static_cast<int>(RecordLines(text).size()) - 1;
}

// One whole installation from the launch menu to the program's end.
InstallRun RunInstall(const InstallOptions &options)
{
    InstallRun run;
    EXPECT_TRUE(MakeDisc('D', true));
    if (options.declaredCount) {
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
        EXPECT_EQ(Utf8(root), Utf8(WaitForTextChange(settings, IDC_SETTINGS_DESTINATION, "C:\\Program Files")));
    }
    PressButton(settings, IDC_SETTINGS_INSTALL);
    std::vector<ShownBox> boxes = AnswerBoxes(menu.launcher, 1);  // the new maker folder
    EXPECT_EQ(1u, boxes.size());
    HWND confirmation = WaitForDialog(menu.launcher, "確認");
    if (!confirmation)
        return run;
    PressButton(confirmation, IDC_CONFIRM_START);
    WatchProgress(menu.launcher, run.folder, run);
    if (testing::Test::HasFatalFailure())
        return run;

    HWND question = WaitForWindow("質問", "#32770", menu.launcher.processId, 60000);
    if (!question)
        return run;
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
    PressButton(question, options.desktopShortcut ? IDYES : IDNO);
    // No dialog or message follows the last question.
    std::vector<std::string> later;
    DWORD start = GetTickCount();
    while (StillRunning(menu.launcher) && GetTickCount() - start < 60000) {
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

std::string RegistryValue(HKEY root, const char *key, const char *name)
{
    std::string value;
    EXPECT_TRUE(ReadRegistryString(root, key, name, &value)) << key << "\\" << name;
    return value;
}

void ExpectLink(const std::string &link, const std::string &target, const std::string &workingFolder,
                const std::string &icon)
{
    SCOPED_TRACE(Utf8(link));
    LinkContents contents = ReadShellLink(link);
    ASSERT_TRUE(contents.ok);
    EXPECT_EQ(Utf8(target), Utf8(contents.target));
    EXPECT_TRUE(FileExistsAt(contents.target)) << "the link's target exists";
    EXPECT_EQ(Utf8(workingFolder), Utf8(contents.workingFolder));
    EXPECT_EQ(Utf8(icon), Utf8(contents.iconPath));
}

// The installed tree, the copy list and the record's hidden files.
void ExpectInstalledTree(const InstallRun &run, bool minimum, bool declaredAsCopied = true)
{
    const std::set<std::string> expected = ExpectedFiles(minimum);
    if (declaredAsCopied) {
        EXPECT_EQ(static_cast<int>(expected.size()), DeclaredCount(minimum ? "MINI_KAZU=" : "FULL_KAZU="))
            << "the disc's declared count is what the filter selects";
    }
    std::set<std::string> installed = FilesBelow(run.folder);
    EXPECT_EQ(1u, installed.erase("AN\\CP_Data.suk"));
    EXPECT_EQ(1u, installed.erase("AN\\AN_Data.suk"));
    EXPECT_EQ(1u, installed.erase("AN\\UN_Data.suk"));
    EXPECT_EQ(expected, installed);
    EXPECT_FALSE(FileExistsAt(std::string(run.folder) + "\\..\\Install_1.bmp")) << "the bitmap rounds leave nothing";

    // A file that is read-only on the disc is writable once installed.
    EXPECT_NE(0u, AttributesOf("D:\\data\\prg\\system.dat") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0u, AttributesOf(run.folder + "\\prg\\system.dat") & FILE_ATTRIBUTE_READONLY);

    std::string list = DecodeSukBytes(ReadFileBytes(run.folder + "\\AN\\CP_Data.suk"));
    std::vector<std::string> lines = RecordLines(list);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("<END>", lines.back());
    EXPECT_EQ(list.size(), [&] {
        size_t size = 0;
        for (const std::string &line : lines)
            size += line.size() + 2;
        return size;
    }()) << "nothing but lines";
    lines.pop_back();
    std::set<std::string> listed(lines.begin(), lines.end());
    EXPECT_EQ(lines.size(), listed.size());
    std::set<std::string> expectedPaths;
    for (const std::string &path : expected)
        expectedPaths.insert(run.folder + "\\" + path);
    EXPECT_EQ(expectedPaths, listed);

    for (const std::string &path : {run.folder + "\\AN\\AN_Data.suk", run.folder + "\\AN\\CP_Data.suk",
                                    run.folder + "\\AN\\UN_Data.suk", run.folder + "\\AN"})
        EXPECT_NE(0u, AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN) << Utf8(path);
}

void ExpectRecord(const InstallRun &run, bool minimum)
{
    std::string stored = ReadFileBytes(run.folder + "\\AN\\AN_Data.suk");
    ASSERT_EQ(20047u, stored.size());
    std::string decoded = DecodeSukBytes(stored);
    std::string text = decoded.substr(0, decoded.find('\0'));
    EXPECT_EQ(std::string::npos, decoded.find_first_not_of('\0', text.size()));
    std::vector<std::string> expected = {
        "ブリムベイル",
        run.folder,
        ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\ブリムベイル",
        ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\ブリムベイル.lnk",
        "BrimvaleGameWindow",
        "<REG>",
        "2SOFTWARE\\Puruemonaka\\Brimvale",
        "1Software\\Puruemonaka\\Brimvale",
        "<REG>",
        "<TYPE>",
        minimum ? "MINI" : "FULL",
        "<CHAR_FILE>"};
    for (const std::string &line : Section(DiscScriptLines(), "<CHAR_FILE>"))
        expected.push_back(line);
    expected.push_back("<CHAR_FILE>");
    expected.push_back("<SAVE_DATA>");
    for (const std::string &line : Section(DiscScriptLines(), "<SAVE_DATA>"))
        expected.push_back(line);
    expected.push_back("<SAVE_DATA>");
    std::vector<std::string> lines = RecordLines(text);
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Utf8(expected[i]), Utf8(lines[i])) << "line " << i + 1;

    // The installed uninstaller's data: the install-path value's location and both registry
    // sections of the script, as script lines.
    std::string expectedData = "INSTALL_KEY=2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\n";
    for (const char *tag : {"<REG_F>", "<REG_M>"}) {
        expectedData += std::string(tag) + "\r\n";
        for (const std::string &line : Section(DiscScriptLines(), tag))
            expectedData += line + "\r\n";
        expectedData += std::string(tag) + "\r\n";
    }
    EXPECT_EQ(Utf8(expectedData), Utf8(DecodeSukBytes(ReadFileBytes(run.folder + "\\AN\\UN_Data.suk"))));
}

void ExpectRegistry(const InstallRun &run, bool minimum)
{
    EXPECT_EQ(Utf8(run.folder), Utf8(RegistryValue(HKEY_LOCAL_MACHINE, gameKey, "InstallDir")));
    EXPECT_EQ("D:\\data", RegistryValue(HKEY_LOCAL_MACHINE, gameKey, "SourceDir"));
    EXPECT_EQ("1.00", RegistryValue(HKEY_LOCAL_MACHINE, gameKey, "Version"));
    EXPECT_EQ(minimum ? "MINI" : "FULL", RegistryValue(HKEY_LOCAL_MACHINE, gameKey, "InstallType"));
    EXPECT_EQ(Utf8(run.folder + "\\save"),
              Utf8(RegistryValue(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale", "SaveFolder")));
    std::string stream;
    EXPECT_EQ(minimum, ReadRegistryString(HKEY_LOCAL_MACHINE, gameKey, "StreamFolder", &stream));
    if (minimum) {
        EXPECT_EQ("D:\\data", stream);
    }
}

void ExpectShortcuts(const InstallRun &run, bool desktop)
{
    const std::string menuFolder = ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\ぷるぇもなか\\ブリムベイル";
    EXPECT_EQ((std::set<std::string>{"ブリムベイル.lnk", "はじめにお読みください.lnk", "アンインストール.lnk"}),
              FilesBelow(menuFolder));
    const std::string icon = run.folder + "\\Brimvale.ico";
    ASSERT_NO_FATAL_FAILURE(ExpectLink(menuFolder + "\\ブリムベイル.lnk", run.folder + "\\Brimvale.exe", run.folder, icon));
    ASSERT_NO_FATAL_FAILURE(ExpectLink(menuFolder + "\\はじめにお読みください.lnk", run.folder + "\\readme.txt", run.folder, ""));
    ASSERT_NO_FATAL_FAILURE(
        ExpectLink(menuFolder + "\\アンインストール.lnk", run.folder + "\\AN\\uninstall1.exe", run.folder + "\\AN", ""));
    const std::string desktopLink = ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\ブリムベイル.lnk";
    EXPECT_EQ(desktop, FileExistsAt(desktopLink));
    if (desktop) {
        ASSERT_NO_FATAL_FAILURE(ExpectLink(desktopLink, run.folder + "\\Brimvale.exe", run.folder, icon));
    }
}

void ExpectRunProgram(const InstallRun &run)
{
    std::vector<StandinStart> starts = WaitForStandinStarts(run.standinLog, 1);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ("firstrun", starts[0].name);
    EXPECT_TRUE(SameWindowsPath(run.folder + "\\tools\\firstrun.exe", starts[0].modulePath))
        << Utf8(starts[0].modulePath);
    EXPECT_TRUE(SameWindowsPath(run.folder, starts[0].workingFolder) ||
                SameWindowsPath(run.folder + "\\", starts[0].workingFolder))
        << "started in the install folder, not in " << Utf8(starts[0].workingFolder);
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
    EXPECT_GE(run.positions.back(), 99);
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run, false));
    ExpectRegistry(run, false);
    ASSERT_NO_FATAL_FAILURE(ExpectShortcuts(run, true));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run));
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
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run, true));
    ExpectRegistry(run, true);
    ASSERT_NO_FATAL_FAILURE(ExpectShortcuts(run, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run, true));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run));
}

TEST(InstallEffects, FewerDeclaredFilesThanCopiedKeepTheDialogUntilTheLastFile)
{
    InstallOptions options;
    options.declaredCount = "100";
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_TRUE(run.barAtEndWhileCopying) << "the bar did not stand at its end while the copy went on; " << Describe(run);
    EXPECT_TRUE(run.listCompleteAtClose) << "the progress dialog closed before the copy had ended; " << Describe(run);
    EXPECT_EQ(static_cast<int>(ExpectedFiles(false).size()), run.filesListedAtClose) << Describe(run);
    EXPECT_EQ(0, run.exitCode);
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run, false));
}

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
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run, false, false));
}

TEST(InstallEffects, ADestinationWhoseNameHoldsTrailBytes5C)
{
    // The desktop, which the folder browser offers, is a folder named with ソ (83 5C) and 表
    // (95 5C).
    const std::string desktop = "C:\\ゲームソフト\\表";
    ASSERT_TRUE(MakeFolders(desktop));
    for (const char *key : {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"})
        ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, key, "Desktop", desktop));
    ASSERT_EQ(Utf8(desktop), Utf8(ShellFolder(CSIDL_DESKTOPDIRECTORY)));
    std::set<std::string> before = FilesBelow("C:\\ゲームソフト");

    InstallOptions options;
    options.browseToDesktop = true;
    InstallRun run;
    ASSERT_NO_FATAL_FAILURE(run = RunInstall(options));
    ASSERT_TRUE(run.sawProgress);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(Utf8(desktop + "\\ぷるえもなか\\Brimvale"), Utf8(run.folder));
    ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(run, false));
    ExpectRegistry(run, false);
    ASSERT_NO_FATAL_FAILURE(ExpectRecord(run, false));
    ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(run));
    // Nothing landed beside the folders: every new file is the install's or its shortcut.
    std::set<std::string> after = FilesBelow("C:\\ゲームソフト");
    for (const std::string &path : before)
        after.erase(path);
    for (const std::string &path : after)
        EXPECT_TRUE(path.rfind("表\\ぷるえもなか\\Brimvale\\", 0) == 0 || path == "表\\ブリムベイル.lnk")
            << Utf8(path);
    ASSERT_NO_FATAL_FAILURE(ExpectLink(desktop + "\\ブリムベイル.lnk", run.folder + "\\Brimvale.exe", run.folder,
                                       run.folder + "\\Brimvale.ico"));
}

}  // namespace
