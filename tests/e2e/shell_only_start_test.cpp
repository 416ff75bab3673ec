// What the real Install.exe, running elevated, starts for the player: only through the
// desktop shell (explorer.exe under Wine), never by itself, since what it starts lies where
// any user may change it. The user's own steps are the test's, as a second program: a
// <RUN> program replaced while the desktop question waits, the shell's process ended, a
// handler registered for the movie's type. Without the shell the player is told, and
// nothing starts.
#include "resources/resource.h"
#include "tests/bench/desktop_shell.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using std::string;

const char enough[] = "4.09.00.0904";
const char missing[] = "4.08.00.0400";

// The box of a start that the elevated launcher could not hand to the shell.
string NotStartedText(const string &file)
{
    return "「" + file +
           "」を起動できませんでした。\nデスクトップのシェル（エクスプローラー）が動いていないため、ユーザーの権限で"
           "起動できません。\n管理者の権限では起動しません。";
}

// A handler for the extension registered as a user may, under HKEY_CURRENT_USER's classes
// (the player stand-in). Windows prefers these classes for a user's programs, elevated ones
// too; Wine's shell reads the machine's only, so the same handler goes there as well, for
// a start by the launcher to show.
bool RegisterUsersHandler(const char *extension)
{
    const char progId[] = "UsersOwn.Movie";
    const string command = "\"" + BenchBinDir() + "\\standins\\player.exe\" \"%1\"";
    const string classes = "Software\\Classes\\";
    return SetRegistryString(HKEY_CURRENT_USER, (classes + extension).c_str(), "", progId) &&
           SetRegistryString(HKEY_CURRENT_USER, (classes + progId + "\\shell\\open\\command").c_str(), "", command) &&
           RegisterMoviePlayer(extension);
}

// The one start of the log, made by the desktop shell (not by the launcher, which would
// have started it elevated).
void ExpectStartedByTheShell(const std::vector<StandinStart> &starts, const char *name, const string &program)
{
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(name, starts[0].name);
    EXPECT_TRUE(SameWindowsPath(program, starts[0].modulePath)) << Utf8(starts[0].modulePath);
    EXPECT_STRCASEEQ("explorer.exe", ProcessName(starts[0].starterId).c_str())
        << "started by " << ProcessName(starts[0].starterId);
}

TEST(ShellOnlyStart, WithoutTheShellTheMenuStartsNothingAndSaysSo)
{
    struct Case {
        const char *name;
        int button;
        const char *directX;
        string keys;
        std::function<bool()> place;  // the program or document the button starts
        std::vector<int> answers;     // the questions before the start
        const char *file;             // as the box names it
    };
    const string programMovie = "OP_MOVE_DIR=movie\\intro.exe\nDIRECTX-EXE=DirectX\\DXSETUP.exe\n";
    const Case cases[] = {
        {"the game",
         IDC_MENU_GAME,
         enough,
         sampleMenuKeys,
         [] {
             SetInstallPathValue("C:\\Games\\Brimvale");
             return PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe") &&
                    MakeFolders("C:\\Games\\Brimvale\\prg");
         },
         {},
         "C:\\Games\\Brimvale\\Brimvale.exe"},
        {"the opening movie, a program",
         IDC_MENU_MOVIE,
         enough,
         programMovie,
         [] {
             SetInstallPathValue(nullptr);
             return PlaceStandin("player", "D:\\data\\movie\\intro.exe");
         },
         {},
         "D:\\data\\movie\\intro.exe"},
        {"the opening movie, a document with the user's own handler",
         IDC_MENU_MOVIE,
         enough,
         sampleMenuKeys,
         [] {
             SetInstallPathValue(nullptr);
             return RegisterUsersHandler(".mpg");
         },
         {},
         "D:\\data\\movie\\opening.mpg"},
        {"the DirectX setup",
         IDC_MENU_DIRECTX,
         missing,
         sampleMenuKeys,
         [] {
             SetInstallPathValue(nullptr);
             return true;
         },
         {IDYES, IDOK},
         "D:\\data\\DirectX\\DXSETUP.exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTree("C:\\Games");
        const string log = UseStandinLog();
        SetMachineDirectX(c.directX);
        ASSERT_TRUE(MakeMenuDisc(MenuScript(c.keys), true, true));
        ASSERT_TRUE(c.place());
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        ASSERT_TRUE(ControlVisible(run.menu, c.button));
        // The user ends the shell while the menu waits for the player (it stays ended for
        // the cases after the first).
        const int ended = EndDesktopShell();
        if (&c == cases) {
            ASSERT_LE(1, ended) << "the shell ran";
        }
        PressButton(run.menu, c.button);
        if (!c.answers.empty())
            AnswerBoxes(run.launcher, c.answers.size(), c.answers);

        std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1);
        EXPECT_EQ(1u, boxes.size());
        if (!boxes.empty()) {
            EXPECT_EQ("エラー", boxes[0].caption);
            EXPECT_EQ(Utf8(NotStartedText(c.file)), Utf8(boxes[0].text));
        }
        EXPECT_EQ(0, WaitForExit(run.launcher));
        // The launcher has ended and no shell runs: nothing is left that could start it.
        const std::vector<StandinStart> starts = ReadStandinLog(log);
        EXPECT_TRUE(starts.empty()) << "started: " << Utf8(starts[0].modulePath)
                                    << (starts[0].starterId == run.launcher.processId ? " by the launcher" : "");
        CloseGameWindows();
    }
}

// The movie whose type the user gave a handler of their own: the desktop shell opens it, as
// the user, and the elevated launcher never opens it itself.
TEST(ShellOnlyStart, TheMovieOfTheUsersOwnHandlerIsOpenedByTheShell)
{
    SetInstallPathValue(nullptr);
    ASSERT_TRUE(RegisterUsersHandler(".mpg"));
    const string log = UseStandinLog();
    ASSERT_TRUE(MakeMenuDisc(MenuScript(sampleMenuKeys), true, true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    PressButton(run.menu, IDC_MENU_MOVIE);
    std::vector<StandinStart> starts = WaitForStandinStarts(log, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectStartedByTheShell(starts, "player", BenchBinDir() + "\\standins\\player.exe"));
    EXPECT_NE(string::npos, starts[0].commandLine.find("D:\\data\\movie\\opening.mpg")) << Utf8(starts[0].commandLine);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

// A disc whose <RUN> names these programs, each the firstrun stand-in.
OwnDisc RunDisc(const std::vector<string> &programs)
{
    OwnDisc disc;
    const string standin = ReadFileBytes(BenchBinDir() + "\\standins\\firstrun.exe");
    EXPECT_FALSE(standin.empty());
    for (const string &program : programs) {
        disc.data[program] = standin;
        disc.script.runs += program + "\n";
    }
    return disc;
}

// What the install started: the run ended normally (exit 0), with the starts of the log.
struct RunOutcome {
    InstallOutcome install;
    string folder;
    string log;
};

RunOutcome InstallRunDisc(const OwnDisc &disc, const InstallChoice &choice)
{
    RunOutcome outcome;
    outcome.log = UseStandinLog();
    EXPECT_TRUE(PutOwnDisc(disc));
    outcome.folder = OwnInstallFolder(disc.script);
    outcome.install = InstallOwnDisc(choice);
    return outcome;
}

// The user puts a program of their own in place of the installed <RUN> program while the
// desktop question waits: it starts, but as the user, by the shell.
TEST(ShellOnlyStart, ARunProgramReplacedAtTheDesktopQuestionStartsThroughTheShell)
{
    const OwnDisc disc = RunDisc({"tools\\firstrun.exe"});
    const string program = OwnInstallFolder(disc.script) + "\\tools\\firstrun.exe";
    InstallChoice choice;
    choice.atDesktopQuestion = [&] {
        ASSERT_TRUE(FileExistsAt(program)) << "copied before the question";
        ASSERT_TRUE(PlaceStandin("player", program));
    };
    const RunOutcome run = InstallRunDisc(disc, choice);
    ASSERT_TRUE(run.install.ended && run.install.unexpected.empty()) << run.install.Describe();
    std::vector<StandinStart> starts = WaitForStandinStarts(run.log, 1);
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(run.log)).size() <= 1; });
    ASSERT_NO_FATAL_FAILURE(ExpectStartedByTheShell(starts, "player", program));
    EXPECT_TRUE(SameWindowsPath(run.folder, starts[0].workingFolder) ||
                SameWindowsPath(run.folder + "\\", starts[0].workingFolder))
        << Utf8(starts[0].workingFolder);
}

// The shell ended while the desktop question waits: the <RUN> program is not started, the
// player is told, and the installation ends whole.
TEST(ShellOnlyStart, WithoutTheShellNoRunProgramStartsAndThePlayerIsTold)
{
    const OwnDisc disc = RunDisc({"tools\\firstrun.exe"});
    InstallChoice choice;
    choice.answerErrors = true;
    choice.atDesktopQuestion = [] { ASSERT_LE(1, EndDesktopShell()); };
    const RunOutcome run = InstallRunDisc(disc, choice);
    ASSERT_TRUE(run.install.ended && run.install.unexpected.empty()) << run.install.Describe();
    ASSERT_EQ(1u, run.install.errors.size()) << run.install.Describe();
    EXPECT_EQ(Utf8(NotStartedText(run.folder + "\\tools\\firstrun.exe")), Utf8(run.install.errors[0].text));
    EXPECT_TRUE(ReadStandinLog(run.log).empty()) << "started: " << Utf8(ReadStandinLog(run.log)[0].modulePath);
    EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"));
    EXPECT_TRUE(FileExistsAt(run.folder + "\\AN\\AN_Data.suk"));
}

// A <RUN> program named in capitals is a program like any other: the elevated launcher
// hands it to the shell too, and never to its own open of a file by its type.
TEST(ShellOnlyStart, ARunProgramInCapitalsStartsThroughTheShell)
{
    const OwnDisc disc = RunDisc({"tools\\FIRSTRUN.EXE"});
    const RunOutcome run = InstallRunDisc(disc, {});
    ASSERT_TRUE(run.install.ended && run.install.unexpected.empty()) << run.install.Describe();
    std::vector<StandinStart> starts = WaitForStandinStarts(run.log, 1);
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(run.log)).size() <= 1; });
    ASSERT_NO_FATAL_FAILURE(ExpectStartedByTheShell(starts, "firstrun", run.folder + "\\tools\\FIRSTRUN.EXE"));
}

}  // namespace
