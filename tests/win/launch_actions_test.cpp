// The launch actions against real folders, the registry and the shell: which program each
// one starts, from which folder, with which start-up record, and its messages. The
// stand-ins record their starts in the log that STANDIN_LOG names. The bench runs these
// tests unelevated, so the actions start every program themselves.
#include "common/programs.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "menu/launch_actions.h"
#include "tests/bench/bench.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// A setup script in memory (lines ended by CR LF) and the configuration that the
// actions read, as the configuration load leaves them.
struct ActionFixture : testing::Test {
    void SetUp() override
    {
        // Later calls in the test loops drop the returned path while OnlyStart and NoStart go on
        // reading logPath, so the path must stay the same each time the log is renewed.
        logPath = UseStandinLog();
        snprintf(config.sourceDir, sizeof config.sourceDir, "%s", "D:\\data");
        snprintf(config.gameExe, sizeof config.gameExe, "%s", "Brimvale");
        // The location is a root digit, a key, a dash and a value name. It has to lead to the
        // value that SetInstallPath writes, InstallDir under HKEY_LOCAL_MACHINE, or the actions
        // would not find the install path of a test.
        snprintf(config.registryLocation, sizeof config.registryLocation, "%s",
                 "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
        LoadScript("OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=DirectX\\DXSETUP.exe\n");
        // Folders and registry keys outlast a test, so what an earlier one left is removed here.
        // The results are not checked, because on a first run there is nothing to delete.
        DeleteTree("C:\\Games");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleUninstallEntry);
        ASSERT_TRUE(SetCurrentDirectoryA("D:\\"));
    }
    void TearDown() override
    {
        // Windows does not let a running program's file be deleted, so a game left open would keep
        // its executable in C:\Games when the next SetUp clears that tree.
        CloseGameWindows();
        FreeSukFile(&script);
    }
    void LoadScript(const std::string &lines)
    {
        // Two fixed lines come first, then the given ones with each \n widened to CR LF: "A=b\n",
        // 4 characters, becomes 5 bytes.
        std::string text = "ブリムベイル\r\ndata\r\n";
        for (char c : lines)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // SetUp has usually loaded a script already, and overwriting the pointer without this
        // would leak its buffer.
        FreeSukFile(&script);
        script.bytes = static_cast<unsigned char *>(malloc(text.size()));
        memcpy(script.bytes, text.data(), text.size());
        // No terminating zero is stored, so the length alone marks the end of the script.
        script.length = static_cast<uint32_t>(text.size());
    }
    // An ASSERT leaves only the function it stands in, so callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void SetInstallPath(const std::string &path)
    {
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", path));
    }
    static std::string CurrentFolder()
    {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof folder, folder);
        return folder;
    }
    // Gives the one start that the action made, after a moment for any second one.
    StandinStart OnlyStart()
    {
        std::vector<StandinStart> starts = WaitForStandinStarts(logPath, 1);
        // The condition reads the log afresh into `starts`, so the count below judges the latest
        // reading. A second start makes the condition false and then fails that count, which is
        // why the result here is not used.
        StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(logPath)).size() <= 1; });
        EXPECT_EQ(1u, starts.size());
        // With no start the count has already failed; an empty record keeps the caller from
        // indexing an empty vector.
        return starts.empty() ? StandinStart{} : starts[0];
    }
    // Nothing was started: the log stays empty for a while (a start through the shell may
    // come late).
    void NoStart()
    {
        const DWORD lateStartMs = 1500;
        // The message is evaluated only when the expectation fails, that is, after the log was
        // seen with an entry, so index 0 exists by then.
        EXPECT_TRUE(StillHoldsAfter(lateStartMs, [&] { return ReadStandinLog(logPath).empty(); }))
            << "started: " << Utf8(ReadStandinLog(logPath)[0].modulePath);
    }
    std::string logPath;
};

// The record of a process that the launcher started itself: the fill-attribute flag only.
static void ExpectLauncherStartupRecord(const StandinStart &start)
{
    // The flags are compared whole and not masked: a start through the shell, which also sets
    // STARTF_USESHOWWINDOW, must fail here.
    EXPECT_EQ(static_cast<unsigned long>(STARTF_USEFILLATTRIBUTE), start.startupFlags);
    EXPECT_EQ(0ul, start.fillAttribute);
}

TEST_F(ActionFixture, StartGameRunsTheExecutableFromThePrgFolder)
{
    // The executable is the install path, gameExe and ".exe"; the working folder is prg below the
    // install path even when gameExe has a folder part. In CP932 the character 表 is the bytes 95
    // 5C, so a plain look at the last byte would take it for a trailing backslash and join the
    // name without a separator.
    const struct {
        const char *name, *installPath, *gameExe, *executable, *workingFolder;
    } cases[] = {
        {"plain", "C:\\Games\\Brimvale", "Brimvale", "C:\\Games\\Brimvale\\Brimvale.exe",
         "C:\\Games\\Brimvale\\prg"},
        {"trailing backslash", "C:\\Games\\Brimvale\\", "Brimvale", "C:\\Games\\Brimvale\\Brimvale.exe",
         "C:\\Games\\Brimvale\\prg"},
        {"folder part in gameExe", "C:\\Games\\Brimvale", "bin\\Brimvale", "C:\\Games\\Brimvale\\bin\\Brimvale.exe",
         "C:\\Games\\Brimvale\\prg"},
        {"CP932 folder with 5C trail bytes", "C:\\Games\\ゲームソフト\\表", "Brimvale",
         "C:\\Games\\ゲームソフト\\表\\Brimvale.exe", "C:\\Games\\ゲームソフト\\表\\prg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, as OnlyStart would otherwise count the starts of the cases
        // before.
        UseStandinLog();
        DeleteTree("C:\\Games");
        // StartGame left the launcher in the previous case's prg folder. The first two cases share
        // that folder, so without this step the later check of CurrentFolder would pass even if
        // the action had not moved.
        ASSERT_TRUE(SetCurrentDirectoryA("D:\\"));
        ASSERT_NO_FATAL_FAILURE(SetInstallPath(c.installPath));
        snprintf(config.gameExe, sizeof config.gameExe, "%s", c.gameExe);
        ASSERT_TRUE(PlaceStandin("game", c.executable));
        ASSERT_TRUE(MakeFolders(std::string(c.installPath) + "\\prg"));

        std::vector<ShownBox> boxes;
        // A message box would block StartGame until somebody answers it. Answering from the side
        // turns an unexpected box into a failed check on `boxes` instead of a hanging test.
        ASSERT_NO_FATAL_FAILURE(Drive([] { StartGame(); }, AnswerEveryBox(boxes, IDOK)));
        StandinStart start = OnlyStart();
        EXPECT_TRUE(boxes.empty()) << "no message when the prg folder exists";
        EXPECT_EQ("game", start.name);
        EXPECT_TRUE(SameWindowsPath(c.executable, start.modulePath)) << Utf8(start.modulePath);
        EXPECT_TRUE(SameWindowsPath(c.workingFolder, start.workingFolder)) << Utf8(start.workingFolder);
        EXPECT_TRUE(SameWindowsPath(c.workingFolder, CurrentFolder())) << "the launcher moved there too";
        ExpectLauncherStartupRecord(start);
        // Process 0 stands for no particular process here, since the window belongs to the started
        // game and not to this one.
        EXPECT_NE(nullptr, WaitForWindow(nullptr, "BrimvaleGameWindow", 0));
        CloseGameWindows();
    }
}

TEST_F(ActionFixture, StartGameWithoutThePrgFolderWarnsAndStartsFromTheDiscRoot)
{
    ASSERT_NO_FATAL_FAILURE(SetInstallPath("C:\\Games\\Brimvale"));
    // This makes the install folder but no prg below it, so the executable can be started while
    // the change of folder cannot succeed.
    ASSERT_TRUE(PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe"));
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { StartGame(); }, AnswerEveryBox(boxes, IDOK)));
    StandinStart start = OnlyStart();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("エラー", boxes[0].caption);
    EXPECT_EQ("実行ファイル格納フォルダがありません", boxes[0].text);
    EXPECT_TRUE(SameWindowsPath("C:\\Games\\Brimvale\\Brimvale.exe", start.modulePath));
    EXPECT_TRUE(SameWindowsPath("D:\\", start.workingFolder)) << Utf8(start.workingFolder);
    EXPECT_EQ("D:\\", CurrentFolder());
}

TEST_F(ActionFixture, StartGameSkipsAnExecutablePathThatDoesNotFit)
{
    ASSERT_NO_FATAL_FAILURE(SetInstallPath("C:\\Games\\Brimvale"));
    // With prg in place the folder warning cannot appear, which leaves the length of the path as
    // the one reason for not starting.
    ASSERT_TRUE(MakeFolders("C:\\Games\\Brimvale\\prg"));
    // The install path, a backslash, 500 letters and ".exe" make more than 511 bytes.
    snprintf(config.gameExe, sizeof config.gameExe, "%s", std::string(500, 'g').c_str());
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { StartGame(); }, AnswerEveryBox(boxes, IDOK)));
    // The path would need 17 + 1 + 500 + 4 = 522 bytes. It must be given up whole: a shortened one
    // could name some other file.
    NoStart();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ActionFixture, StartUninstallerRunsItFromTheAnFolder)
{
    for (const char *installPath : {"C:\\Games\\Brimvale", "C:\\Games\\Brimvale\\", "C:\\Games\\ソフト"}) {
        SCOPED_TRACE(installPath);
        UseStandinLog();
        DeleteTree("C:\\Games");
        ASSERT_TRUE(SetCurrentDirectoryA("D:\\"));
        ASSERT_NO_FATAL_FAILURE(SetInstallPath(installPath));
        // Without an entry that names this folder StartUninstaller starts nothing, so the entry is
        // as necessary as the program itself.
        PutSampleUninstallEntry(installPath);
        // This looks at the last byte only, which suits these three paths: ト ends in 67 in CP932.
        // A path that ends in 表 (95 5C) would need a character-wise test.
        std::string folder = std::string(installPath) + (installPath[strlen(installPath) - 1] == '\\' ? "" : "\\");
        ASSERT_TRUE(PlaceStandin("uninstall1", folder + "AN\\uninstall1.exe"));
        // The query and the action have to agree: where this is true, StartUninstaller must start
        // the program.
        EXPECT_TRUE(InstalledUninstallerExists());

        std::vector<ShownBox> boxes;
        ASSERT_NO_FATAL_FAILURE(Drive([] { StartUninstaller(); }, AnswerEveryBox(boxes, IDOK)));
        StandinStart start = OnlyStart();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ("uninstall1", start.name);
        EXPECT_TRUE(SameWindowsPath(folder + "AN\\uninstall1.exe", start.modulePath)) << Utf8(start.modulePath);
        EXPECT_TRUE(SameWindowsPath(folder + "AN", start.workingFolder)) << Utf8(start.workingFolder);
        ExpectLauncherStartupRecord(start);
    }
}

TEST_F(ActionFixture, StartUninstallerWithoutTheAnFolderWarnsAndStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(SetInstallPath("C:\\Games\\Brimvale"));
    PutSampleUninstallEntry("C:\\Games\\Brimvale");
    // Only the install folder is made, without AN. Unlike StartGame without prg, the action then
    // stops after its message.
    ASSERT_TRUE(MakeFolders("C:\\Games\\Brimvale"));
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { StartUninstaller(); }, AnswerEveryBox(boxes, IDOK)));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("エラー", boxes[0].caption);
    EXPECT_EQ("アンインストーラ格納フォルダがありません", boxes[0].text);
    NoStart();
    EXPECT_EQ("D:\\", CurrentFolder());
}

// The menu starts the installed uninstaller only of the folder that the game's entry in the
// list of programs names: an install-path value pointed elsewhere (any program of the user may
// do so where a script keeps it under HKEY_CURRENT_USER) starts nothing there, and the
// launcher's own uninstall, which refuses such a value, answers instead.
TEST_F(ActionFixture, StartUninstallerStartsNothingTheEntryDoesNotName)
{
    struct Case {
        const char *what;
        const char *entryCommand;   // null: no entry
        const char *entryFolder;
    };
    // The second case has an entry that agrees with itself but belongs to another folder. In the
    // third the folder matches and the command does not, so a matching InstallLocation alone must
    // not be enough.
    const Case cases[] = {
        {"no entry", nullptr, nullptr},
        {"the entry names another folder", "\"C:\\Games\\Real\\AN\\uninstall1.exe\"", "C:\\Games\\Real"},
        {"another program's entry under the name", "\"C:\\Other\\unins.exe\"", "C:\\Games\\Brimvale"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UseStandinLog();
        DeleteTree("C:\\Games");
        // SetUp runs once for the whole test, so the entry of the previous case has to go here.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleUninstallEntry);
        ASSERT_NO_FATAL_FAILURE(SetInstallPath("C:\\Games\\Brimvale"));
        if (c.entryCommand) {
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", c.entryCommand));
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation", c.entryFolder));
        }
        // The program is really there in the folder that the install path names, so nothing but
        // the check against the entry can prevent the start.
        ASSERT_TRUE(PlaceStandin("uninstall1", "C:\\Games\\Brimvale\\AN\\uninstall1.exe"));
        EXPECT_FALSE(InstalledUninstallerExists());
        std::vector<ShownBox> boxes;
        ASSERT_NO_FATAL_FAILURE(Drive([] { StartUninstaller(); }, AnswerEveryBox(boxes, IDOK)));
        EXPECT_TRUE(boxes.empty());
        NoStart();
    }
}

TEST_F(ActionFixture, StartDirectXSetupRunsTheDiscProgramFromTheLaunchersFolder)
{
    // The program's path is the source folder joined with the script's DIRECTX-EXE value; both
    // spellings must give a single backslash between them.
    for (const char *sourceDir : {"D:\\data", "D:\\data\\"}) {
        SCOPED_TRACE(sourceDir);
        UseStandinLog();
        snprintf(config.sourceDir, sizeof config.sourceDir, "%s", sourceDir);
        ASSERT_TRUE(PlaceStandin("dxsetup", "D:\\data\\DirectX\\DXSETUP.exe"));
        StartDirectXSetup();
        StandinStart start = OnlyStart();
        EXPECT_EQ("dxsetup", start.name);
        // This is an exact comparison, unlike the SameWindowsPath checks elsewhere, so a
        // difference in letter case or separators would show too.
        EXPECT_EQ("D:\\data\\DirectX\\DXSETUP.exe", start.modulePath);
        EXPECT_TRUE(SameWindowsPath("D:\\", start.workingFolder)) << Utf8(start.workingFolder);
        ExpectLauncherStartupRecord(start);
    }
}

TEST_F(ActionFixture, PlayOpeningMovieOpensTheMovieWithItsPlayerInTheSourceFolder)
{
    ASSERT_TRUE(RegisterMoviePlayer(".mpg"));
    ASSERT_TRUE(MakeFolders("D:\\data\\movie"));
    ASSERT_TRUE(WriteFileBytes("D:\\data\\movie\\opening.mpg", "not really a movie"));
    PlayOpeningMovie();
    StandinStart start = OnlyStart();
    EXPECT_EQ("player", start.name);
    EXPECT_TRUE(SameWindowsPath(BenchBinDir() + "\\standins\\player.exe", start.modulePath));
    EXPECT_TRUE(SameWindowsPath("D:\\data", start.workingFolder)) << Utf8(start.workingFolder);
    // Only the movie's path is looked for, as the rest of the command line comes from the
    // registered open command.
    EXPECT_NE(std::string::npos, start.commandLine.find("D:\\data\\movie\\opening.mpg")) << Utf8(start.commandLine);
}

TEST_F(ActionFixture, RunProgramStartsAnExeInAnyCaseAsAProcessAndOpensADocument)
{
    // The launcher's own start gives the fill-attribute flag alone; the shell's open of a
    // document starts its player with the shell's record (SW_SHOWNORMAL).
    const char *const programs[] = {"C:\\Games\\tools\\intro.exe", "C:\\Games\\tools\\OUTRO.EXE",
                                    "C:\\Games\\tools\\Setup.Exe"};
    ASSERT_TRUE(RegisterMoviePlayer(".mpg"));
    for (const char *program : programs)
        ASSERT_TRUE(PlaceStandin("player", program));
    ASSERT_TRUE(WriteFileBytes("C:\\Games\\tools\\opening.mpg", "not really a movie"));
    for (const char *directory : {"C:\\Games\\tools", "C:\\Games\\tools\\"}) {
        SCOPED_TRACE(directory);
        for (const char *program : programs) {
            SCOPED_TRACE(program);
            UseStandinLog();
            RunProgram(program, directory);
            StandinStart process = OnlyStart();
            EXPECT_TRUE(SameWindowsPath(program, process.modulePath)) << Utf8(process.modulePath);
            EXPECT_TRUE(SameWindowsPath("C:\\Games\\tools", process.workingFolder)) << Utf8(process.workingFolder);
            ExpectLauncherStartupRecord(process);
        }

        UseStandinLog();
        RunProgram("C:\\Games\\tools\\opening.mpg", directory);
        StandinStart shell = OnlyStart();
        EXPECT_TRUE(SameWindowsPath(BenchBinDir() + "\\standins\\player.exe", shell.modulePath));
        EXPECT_TRUE(SameWindowsPath("C:\\Games\\tools", shell.workingFolder)) << Utf8(shell.workingFolder);
        // A single bit is tested here, since the shell may set further flags of its own;
        // showWindow has a meaning only when this bit is set.
        EXPECT_TRUE(shell.startupFlags & STARTF_USESHOWWINDOW) << std::hex << shell.startupFlags;
        EXPECT_EQ(static_cast<unsigned>(SW_SHOWNORMAL), shell.showWindow);
    }
    // The folder is handed to the new process only, whereas StartGame changes the launcher's own
    // folder.
    EXPECT_EQ("D:\\", CurrentFolder()) << "the runner leaves the launcher's folder alone";
}

TEST_F(ActionFixture, RunProgramOfAMissingFileReportsNothing)
{
    std::vector<ShownBox> boxes;
    // One missing file for each route, the direct process start and the shell's open. The shell
    // can show an error box of its own, so the boxes are watched during both calls.
    ASSERT_NO_FATAL_FAILURE(Drive(
        [] {
            RunProgram("C:\\Games\\nothing.exe", "C:\\");
            RunProgram("C:\\Games\\nothing.mpg", "C:\\");
        },
        AnswerEveryBox(boxes, IDOK)));
    NoStart();
    EXPECT_TRUE(boxes.empty());
}
