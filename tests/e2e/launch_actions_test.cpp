// The launch menu's actions in the real Install.exe started unelevated (the bench runs these
// tests on the limited token): each button starts its program itself with the right path,
// working folder and start-up record (as the stand-ins record them), shows its messages, and
// the launcher then ends with exit code 0.
#include "resources/resource.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static const char enough[] = "4.09.00.0904";
// DirectX 8, too old for the sample script, so the menu offers the DirectX setup in place of the
// install or game buttons.
static const char missing[] = "4.08.00.0400";

// A started launcher with its menu open on a disc with the sample's menu keys.
struct ActionRun {
    std::string log;
    // The menu window is null when none appeared, so the tests assert it before they press a
    // button.
    MenuRun run;
};

// The two true arguments put the movie and the DirectX setup on the disc. The function returns a
// value, so it cannot use ASSERT macros: a disc that could not be made is recorded as a failure
// and the run goes on, which is why callers check the menu themselves.
static ActionRun OpenMenu(const std::string &script, const char *directX = enough)
{
    ActionRun action;
    action.log = UseStandinLog();
    SetMachineDirectX(directX);
    EXPECT_TRUE(MakeMenuDisc(script, true, true));
    action.run = OpenLaunchMenu();
    return action;
}

// The one start the action made (after a moment in which a second one would show).
static StandinStart OnlyStart(const std::string &log)
{
    std::vector<StandinStart> starts = WaitForStandinStarts(log, 1);
    // Each look stores a fresh reading in starts, so the count checked next is that of the last
    // look, not the first. No start at all passes here and fails at that count.
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(log)).size() <= 1; });
    EXPECT_EQ(1u, starts.size());
    // With no start recorded the caller gets an empty record, so its own comparisons fail with
    // messages instead of an index running past the end.
    return starts.empty() ? StandinStart{} : starts[0];
}

// The launcher started it itself (these tests run it unelevated: it then starts everything
// itself), with its own start-up record.
static void ExpectLauncherStartupRecord(const StandinStart &start, const Started &launcher)
{
    // A start made by another process on the launcher's behalf would carry that process's id here.
    EXPECT_EQ(launcher.processId, start.starterId);
    // Equality, not a bit test: a further flag, such as the STARTF_USESHOWWINDOW that the movie
    // test expects from the shell, fails here.
    EXPECT_EQ(static_cast<unsigned long>(STARTF_USEFILLATTRIBUTE), start.startupFlags);
    EXPECT_EQ(0ul, start.fillAttribute);
}

static void ExpectPath(const std::string &expected, const std::string &actual)
{
    EXPECT_TRUE(SameWindowsPath(expected, actual)) << "expected " << Utf8(expected) << ", got " << Utf8(actual);
}

// The launcher ended with 0 and the log holds nothing.
static void ExpectNothingStarted(ActionRun &action)
{
    // The end comes first, since a launcher that still runs could still start something after an
    // empty log was read.
    EXPECT_EQ(0, WaitForExit(action.run.launcher));
    const DWORD lateStartMs = 1000;  // a start after the launcher's end would show in this time
    // The message with its index 0 is evaluated only when the check fails, that is, after the log
    // was seen to hold a start.
    EXPECT_TRUE(StillHoldsAfter(lateStartMs, [&] { return ReadStandinLog(action.log).empty(); }))
        << Utf8(ReadStandinLog(action.log)[0].modulePath);
}

TEST(LaunchActions, TheGameStartsFromThePrgFolderOfTheInstallPath)
{
    // The second case checks how the parts are joined: "C:\Games\Brimvale\" and "bin\Brimvale"
    // must give one backslash between them and ".exe" at the end, and the working folder stays prg
    // below the install path, not bin.
    const struct {
        const char *name, *installPath, *gameExe, *executable, *workingFolder;
    } cases[] = {
        {"plain", "C:\\Games\\Brimvale", "Brimvale", "C:\\Games\\Brimvale\\Brimvale.exe", "C:\\Games\\Brimvale\\prg"},
        {"install path ending in a backslash, gameExe with a folder", "C:\\Games\\Brimvale\\", "bin\\Brimvale",
         "C:\\Games\\Brimvale\\bin\\Brimvale.exe", "C:\\Games\\Brimvale\\prg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the files of the case before. Otherwise the first case's Brimvale.exe would
        // still lie in the install folder during the second, which expects the one in bin.
        DeleteTree("C:\\Games");
        SetInstallPathValue(c.installPath);
        ASSERT_TRUE(PlaceStandin("game", c.executable));
        // For the second case this makes two backslashes before prg, which Windows reads as one
        // separator.
        ASSERT_TRUE(MakeFolders(std::string(c.installPath) + "\\prg"));
        ActionRun action = OpenMenu(MenuScript(sampleMenuKeys, c.gameExe));
        ASSERT_TRUE(action.run.menu);
        ASSERT_TRUE(ControlVisible(action.run.menu, IDC_MENU_GAME));
        PressButton(action.run.menu, IDC_MENU_GAME);

        StandinStart start = OnlyStart(action.log);
        EXPECT_EQ("game", start.name);
        EXPECT_EQ(c.executable, start.modulePath);
        ExpectPath(c.workingFolder, start.workingFolder);
        ExpectLauncherStartupRecord(start, action.run.launcher);
        EXPECT_EQ(0, WaitForExit(action.run.launcher)) << "the launcher does not wait for the game";
        // The class name alone finds the window; the 0 stands where a process id can be given.
        EXPECT_NE(nullptr, WaitForWindow(nullptr, "BrimvaleGameWindow", 0)) << "the game runs on";
        CloseGameWindows();
    }
}

TEST(LaunchActions, WithoutThePrgFolderTheGameStartsFromTheDiscRoot)
{
    SetInstallPathValue("C:\\Games\\Brimvale");
    // Only the executable is placed. The missing prg folder is what brings the error box and the
    // other working folder.
    ASSERT_TRUE(PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe"));
    ActionRun action = OpenMenu(MenuScript(sampleMenuKeys));
    ASSERT_TRUE(action.run.menu);
    PressButton(action.run.menu, IDC_MENU_GAME);
    // The error is a notice and does not stop the action: once it is answered, the game is still
    // expected to start, exactly once.
    std::vector<ShownBox> boxes = AnswerBoxes(action.run.launcher, 1);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("エラー", boxes[0].caption);
    EXPECT_EQ("実行ファイル格納フォルダがありません", boxes[0].text);
    StandinStart start = OnlyStart(action.log);
    EXPECT_EQ("C:\\Games\\Brimvale\\Brimvale.exe", start.modulePath);
    ExpectPath("D:\\", start.workingFolder);
    EXPECT_EQ(0, WaitForExit(action.run.launcher));
    CloseGameWindows();
}

TEST(LaunchActions, TheUninstallerStartsFromTheAnFolder)
{
    // Both spellings of the install path must lead to the same AN folder, without a doubled or
    // missing backslash.
    for (const char *installPath : {"C:\\Games\\Brimvale", "C:\\Games\\Brimvale\\"}) {
        SCOPED_TRACE(installPath);
        DeleteTree("C:\\Games");
        SetInstallPathValue(installPath);
        PutSampleUninstallEntry(installPath);
        // With the game's executable in place the menu opens without the warning that it is
        // missing, as for a complete installation.
        ASSERT_TRUE(PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe"));
        ASSERT_TRUE(PlaceStandin("uninstall1", "C:\\Games\\Brimvale\\AN\\uninstall1.exe"));
        ActionRun action = OpenMenu(MenuScript(sampleMenuKeys));
        ASSERT_TRUE(action.run.menu);
        PressButton(action.run.menu, IDC_MENU_UNINSTALL);

        StandinStart start = OnlyStart(action.log);
        EXPECT_EQ("uninstall1", start.name);
        EXPECT_EQ("C:\\Games\\Brimvale\\AN\\uninstall1.exe", start.modulePath);
        ExpectPath("C:\\Games\\Brimvale\\AN", start.workingFolder);
        ExpectLauncherStartupRecord(start, action.run.launcher);
        EXPECT_EQ(0, WaitForExit(action.run.launcher));
    }
}

// Without the installed uninstaller (an uninstall stopped after it went, say) the menu's
// アンインストール runs the launcher's own uninstall: its question comes, not the missing
// folder's error, and nothing is started.
TEST(LaunchActions, WithoutTheUninstallerTheLauncherAsksToUninstallItself)
{
    SetInstallPathValue("C:\\Games\\Brimvale");
    ASSERT_TRUE(PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe"));
    ActionRun action = OpenMenu(MenuScript(sampleMenuKeys));
    ASSERT_TRUE(action.run.menu);
    PressButton(action.run.menu, IDC_MENU_UNINSTALL);
    // No turns the uninstall down, and the launcher must then end with 0 just as after a start.
    std::vector<ShownBox> boxes = AnswerBoxes(action.run.launcher, 1, {IDNO});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("質問", boxes[0].caption);
    EXPECT_EQ("アンインストールを開始します。", boxes[0].text);
    ExpectNothingStarted(action);
}

TEST(LaunchActions, TheDirectXSetupStartsAfterYesAndTheCaution)
{
    SetInstallPathValue(nullptr);
    // The notice about the missing DirectX comes before the menu. OpenLaunchMenu answers it and
    // keeps it in run.boxes, so the next box after the button is the question.
    ActionRun action = OpenMenu(MenuScript(sampleMenuKeys), missing);
    ASSERT_TRUE(action.run.menu);
    ASSERT_TRUE(ControlVisible(action.run.menu, IDC_MENU_DIRECTX));
    PressButton(action.run.menu, IDC_MENU_DIRECTX);

    // This only looks at the box and leaves it open; the AnswerBoxes call after it answers the
    // same box.
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), NextBoxButtons(action.run.launcher));
    std::vector<ShownBox> question = AnswerBoxes(action.run.launcher, 1, {IDYES});
    ASSERT_EQ(1u, question.size());
    EXPECT_EQ("質問", question[0].caption);
    EXPECT_EQ(Utf8("ブリムベイル をプレイして頂くには\nDirectX9が必要です\nDirectX9をインストールを開始しますか？"),
              Utf8(question[0].text));
    EXPECT_TRUE(ReadStandinLog(action.log).empty()) << "nothing starts before the caution is read";

    EXPECT_EQ((std::vector<int>{IDOK}), NextBoxButtons(action.run.launcher)) << "the caution has OK only";
    std::vector<ShownBox> caution = AnswerBoxes(action.run.launcher, 1);
    ASSERT_EQ(1u, caution.size());
    EXPECT_EQ("注意", caution[0].caption);
    EXPECT_EQ("DirectX(R) セットアップ中のトラブルは弊社では責任を負いかねますのでご了承下さい", caution[0].text);

    StandinStart start = OnlyStart(action.log);
    EXPECT_EQ("dxsetup", start.name);
    EXPECT_EQ("D:\\data\\DirectX\\DXSETUP.exe", start.modulePath);
    // The setup runs from the root of the disc, not from the folder it lies in.
    ExpectPath("D:\\", start.workingFolder);
    ExpectLauncherStartupRecord(start, action.run.launcher);
    EXPECT_EQ(0, WaitForExit(action.run.launcher));
}

TEST(LaunchActions, NoToTheDirectXQuestionStartsNothing)
{
    SetInstallPathValue(nullptr);
    ActionRun action = OpenMenu(MenuScript(sampleMenuKeys), missing);
    ASSERT_TRUE(action.run.menu);
    PressButton(action.run.menu, IDC_MENU_DIRECTX);
    // Had the caution followed a No as well, the launcher would be waiting at it, and the wait for
    // its end in ExpectNothingStarted would fail.
    std::vector<ShownBox> boxes = AnswerBoxes(action.run.launcher, 1, {IDNO});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("質問", boxes[0].caption);
    ExpectNothingStarted(action);
}

TEST(LaunchActions, TheSampleMovieOpensThroughTheShellsAssociation)
{
    SetInstallPathValue(nullptr);
    ASSERT_TRUE(RegisterMoviePlayer(".mpg"));
    std::string log = UseStandinLog();
    ASSERT_TRUE(MakeDisc('D', true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_MOVIE));
    PressButton(run.menu, IDC_MENU_MOVIE);

    StandinStart start = OnlyStart(log);
    EXPECT_EQ("player", start.name);
    ExpectPath(BenchBinDir() + "\\standins\\player.exe", start.modulePath);
    ExpectPath("D:\\data", start.workingFolder);
    // The shell builds the command line from the association, so only the movie's path is looked
    // for in it, not the whole text.
    EXPECT_NE(std::string::npos, start.commandLine.find("D:\\data\\movie\\opening.mpg")) << Utf8(start.commandLine);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

// A movie entry naming a program starts as the launcher's own process, in any case of its
// ".exe": the file system reads the name so, and a program must never go to the shell's open
// of a file by its type.
TEST(LaunchActions, AMovieEndingInExeInAnyCaseStartsAsAProcess)
{
    SetInstallPathValue(nullptr);
    for (const char *entry : {"movie\\intro.exe", "movie\\INTRO.EXE", "movie\\Intro.Exe"}) {
        SCOPED_TRACE(entry);
        std::string keys = std::string("OP_MOVE_DIR=") + entry + "\nDIRECTX-EXE=DirectX\\DXSETUP.exe\n";
        ActionRun action;
        action.log = UseStandinLog();
        ASSERT_TRUE(MakeMenuDisc(MenuScript(keys), false, true));
        ASSERT_TRUE(PlaceStandin("player", std::string("D:\\data\\") + entry));
        action.run = OpenLaunchMenu();
        ASSERT_TRUE(action.run.menu);
        ASSERT_TRUE(ControlVisible(action.run.menu, IDC_MENU_MOVIE));
        PressButton(action.run.menu, IDC_MENU_MOVIE);

        StandinStart start = OnlyStart(action.log);
        EXPECT_EQ("player", start.name);
        ExpectPath(std::string("D:\\data\\") + entry, start.modulePath);
        ExpectPath("D:\\data", start.workingFolder);
        ExpectLauncherStartupRecord(start, action.run.launcher);
        EXPECT_EQ(0, WaitForExit(action.run.launcher));
    }
}

TEST(LaunchActions, QuitStartsNothing)
{
    SetInstallPathValue("C:\\Games\\Brimvale");
    ASSERT_TRUE(PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe"));
    // Both programs are in place, so a start made by mistake would really succeed and show in the
    // log.
    ASSERT_TRUE(PlaceStandin("uninstall1", "C:\\Games\\Brimvale\\AN\\uninstall1.exe"));
    ActionRun action = OpenMenu(MenuScript(sampleMenuKeys));
    ASSERT_TRUE(action.run.menu);
    PressButton(action.run.menu, IDC_MENU_QUIT);
    ExpectNothingStarted(action);
}

// A game button whose program is not there: nothing shows (as always), and the menu's log
// names the failed start before its outcome, the last line.
TEST(LaunchActions, AGameThatCannotStartIsInTheMenusLog)
{
    SetInstallPathValue("C:\\Games\\Brimvale");
    // The prg folder exists, so no error box about it comes up; the executable is the only thing
    // missing.
    ASSERT_TRUE(MakeFolders("C:\\Games\\Brimvale\\prg"));
    ASSERT_TRUE(MakeMenuDisc(MenuScript(sampleMenuKeys), true, true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    PressButton(run.menu, IDC_MENU_GAME);
    EXPECT_EQ(0, WaitForExit(run.launcher));
    // Read after the launcher's end, when its log is complete. The last text is taken as that of
    // this run.
    const std::vector<std::string> menus = RunLogTexts("menu");
    ASSERT_FALSE(menus.empty());
    const std::string &log = menus.back();
    const std::vector<std::string> failed = LogLinesWith(log, "failed: start program");
    ASSERT_EQ(1u, failed.size()) << log;
    EXPECT_NE(std::string::npos, failed[0].find("C:\\Games\\Brimvale\\Brimvale.exe")) << failed[0];
    const std::vector<std::string> outcomes = LogLinesWith(log, "outcome: ");
    ASSERT_EQ(1u, outcomes.size()) << log;
    EXPECT_NE(std::string::npos, outcomes[0].find("outcome: chose the game")) << log;
    // The found line comes without its line end, so the log's tail is one character longer. For a
    // log "a\noutcome: x\n" of 13 characters and a line of 10, the tail starts at 13 - 10 - 1 = 2
    // and reads "outcome: x\n".
    EXPECT_EQ(outcomes[0] + "\n", log.substr(log.size() - outcomes[0].size() - 1)) << "the last line";
}

