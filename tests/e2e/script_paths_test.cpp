// Paths of the setup script that climb out with "..", name a drive or a root, or name a
// device, on the real Install.exe: the player is told (caption "エラー") and the path is not
// used. A game folder of that kind installs nothing at all; a <RUN> program or a shortcut
// line of that kind is skipped while the others go on; the menu's movie and DirectX setup
// buttons start nothing.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

// The first line of the refusal: the path as the script writes it.
string RefusalOf(const string &path)
{
    return "インストール情報のパス「" + path + "」は使用できません。\n";
}

// The box says the path, then why, then what is not done.
void ExpectRefusal(const ShownBox &box, const string &path, const string &consequence)
{
    EXPECT_EQ("エラー", box.caption) << Utf8(box.text);
    EXPECT_EQ(0u, box.text.find(RefusalOf(path))) << Utf8(box.text);
    EXPECT_NE(string::npos, box.text.find("\n" + consequence)) << Utf8(box.text);
}

// What an installation would make: the folders at the top of the drive and of Program
// Files, the Start menu's maker folder, and the game's registry key.
struct Traces {
    set<string> topFolders, programFolders;
    bool menuFolder, registryKey;
    bool operator==(const Traces &other) const
    {
        return topFolders == other.topFolders && programFolders == other.programFolders &&
               menuFolder == other.menuFolder && registryKey == other.registryKey;
    }
};

set<string> FoldersIn(const string &root)
{
    set<string> folders;
    for (const string &folder : FoldersBelow(root))
        if (folder.find('\\') == string::npos)
            folders.insert(folder);
    return folders;
}

Traces TracesNow()
{
    return {FoldersIn("C:\\"), FoldersIn("C:\\Program Files"), FolderExistsAt(MakerMenuFolder()),
            RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey)};
}

TEST(ScriptPaths, AGameFolderOrProgramOutsideTheInstallRootInstallsNothing)
{
    const struct {
        const char *gameFolder;
        const char *gameExe;
        const char *refused;  // the path the refusal names
        const char *outside;  // where the path would have led
    } cases[] = {
        {"..\\..\\BrimOut", "Brimvale", "..\\..\\BrimOut", "C:\\BrimOut"},
        {"C:\\BrimOut", "Brimvale", "C:\\BrimOut", "C:\\BrimOut"},
        {"NUL", "Brimvale", "NUL", "C:\\Program Files\\ぷるえもなか\\NUL"},
        // The game's program below a sound game folder, climbing out of the install root.
        {"Brimvale", "prg\\..\\..\\x", "prg\\..\\..\\x", "C:\\Program Files\\ぷるえもなか\\x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refused);
        OwnDisc disc;
        disc.script.gameFolder = c.gameFolder;
        disc.script.gameExe = c.gameExe;
        ASSERT_TRUE(PutOwnDisc(disc));
        const Traces before = TracesNow();
        ASSERT_FALSE(before.registryKey);

        MenuRun run;
        ASSERT_TRUE(EnterInstallMode(run));
        // The refusal comes in place of the opening question; the program then ends.
        const std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1);
        ASSERT_EQ(1u, boxes.size());
        ExpectRefusal(boxes[0], c.refused, "インストールを中止しました。");
        EXPECT_EQ(0, WaitForExit(run.launcher));
        if (StillRunning(run.launcher))
            TerminateProcess(run.launcher.process, 1);

        EXPECT_FALSE(FolderExistsAt(c.outside));
        EXPECT_FALSE(FolderExistsAt(defaultMakerFolder)) << "nothing is made";
        EXPECT_TRUE(before == TracesNow()) << "no folder, Start-menu folder or registry key is made";
    }
}

// The game stand-in of the disc, as the installed programs to run.
const string firstRun = "firstrun";

TEST(ScriptPaths, RefusedRunProgramsAndShortcutLinesAreSkippedWhileTheOthersGoOn)
{
    const string standinLog = UseStandinLog();
    const string standin = ReadFileBytes(BenchBinDir() + "\\standins\\" + firstRun + ".exe");
    ASSERT_FALSE(standin.empty());
    ASSERT_TRUE(PlaceStandin(firstRun.c_str(), "C:\\lab\\probe.exe"));  // where the ".." leads
    OwnDisc disc;
    disc.data["tools\\firstrun.exe"] = standin;
    disc.data["tools\\again.exe"] = standin;
    disc.script.runs = "tools\\firstrun.exe\n"
                       "..\\..\\..\\lab\\probe.exe\n"
                       "tools\\again.exe\n";
    disc.script.shortcuts = "Brimvale.exe=ブリムベイル-Brimvale.ico\n"
                            "..\\..\\..\\lab\\probe.exe=Probe\n"
                            "readme.txt=..\\..\\Startup\\はじめに\n"
                            "AN\\uninstall1.exe=アンインストール\n";
    ASSERT_TRUE(PutOwnDisc(disc));

    InstallChoice choice;
    choice.answerErrors = true;
    const InstallOutcome outcome = InstallOwnDisc(choice);
    ASSERT_TRUE(outcome.ended) << outcome.Describe();
    ASSERT_TRUE(outcome.unexpected.empty()) << outcome.Describe();

    const string folder = OwnInstallFolder(disc.script);
    std::vector<StandinStart> starts = WaitForStandinStarts(standinLog, 2);
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(standinLog)).size() <= 2; });
    set<string> started;
    for (const StandinStart &start : starts)
        started.insert(start.modulePath);
    EXPECT_EQ((set<string>{folder + "\\tools\\firstrun.exe", folder + "\\tools\\again.exe"}), started)
        << "the programs of <RUN> below the install folder start, the one outside it does not";

    const string menu = OwnMenuFolder(disc.script);
    EXPECT_EQ((set<string>{"ブリムベイル.lnk", "アンインストール.lnk"}), FilesBelow(menu))
        << "the links of the other lines are made";
    EXPECT_EQ(folder + "\\Brimvale.exe", LinkTarget(menu + "\\ブリムベイル.lnk"));
    EXPECT_FALSE(FileExistsAt(MakerMenuFolder() + "\\はじめに.lnk"));
    EXPECT_FALSE(FileExistsAt(ProgramsFolder() + "\\Startup\\はじめに.lnk"));

    // One box for each refused line, in the order the install meets them.
    ASSERT_EQ(3u, outcome.errors.size()) << outcome.Describe();
    ExpectRefusal(outcome.errors[0], "..\\..\\..\\lab\\probe.exe", "このショートカットは作成しませんでした。");
    ExpectRefusal(outcome.errors[1], "..\\..\\Startup\\はじめに", "このショートカットは作成しませんでした。");
    ExpectRefusal(outcome.errors[2], "..\\..\\..\\lab\\probe.exe", "このプログラムは起動しませんでした。");
}

// The Start-menu folder and the desktop link, named to lead out of their folders: into the
// Start menu's Startup folder and out of the desktop. The links of every shortcut line and the
// desktop link are refused, and the install goes on to its end.
TEST(ScriptPaths, ARefusedStartMenuFolderOrDesktopLinkMakesNoLink)
{
    OwnDisc disc;
    disc.script.startMenuFolder = "..\\Startup";
    disc.script.desktopShortcut = "..\\ブリムベイル-Brimvale.ico";
    ASSERT_TRUE(PutOwnDisc(disc));
    const string startup = ProgramsFolder() + "\\Startup";
    const set<string> startupBefore = FilesBelow(startup);

    InstallChoice choice;
    choice.answerErrors = true;
    const InstallOutcome outcome = InstallOwnDisc(choice);
    ASSERT_TRUE(outcome.ended) << outcome.Describe();
    ASSERT_TRUE(outcome.unexpected.empty()) << outcome.Describe();

    EXPECT_EQ(startupBefore, FilesBelow(startup)) << "no link in the Startup folder";
    EXPECT_FALSE(FolderExistsAt(MakerMenuFolder())) << "no Start-menu folder is made";
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\..\\ブリムベイル.lnk")) << "no link above the desktop";
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir")) << "the game is installed";

    ASSERT_EQ(2u, outcome.errors.size()) << outcome.Describe();
    ExpectRefusal(outcome.errors[0], "..\\Startup", "スタートメニューのショートカットは作成しませんでした。");
    ExpectRefusal(outcome.errors[1], "..\\ブリムベイル", "このショートカットは作成しませんでした。");
}

// The menu's movie and DirectX setup buttons with a path the rule refuses: the box, and
// nothing is started.
TEST(ScriptPaths, TheMenusMovieAndSetupButtonsWithARefusedPathStartNothing)
{
    const struct {
        const char *name;
        string keys;
        const char *directX;  // the machine's DirectX: 8 offers the setup
        int button;
        const char *path, *consequence;
    } cases[] = {
        {"a movie of a device", "OP_MOVE_DIR=movie\\CON.mpg\n", "4.09.00.0904", IDC_MENU_MOVIE, "movie\\CON.mpg",
         "オープニングムービーを再生できません。"},
        {"a movie above the source folder", "OP_MOVE_DIR=..\\data\\movie\\opening.mpg\n", "4.09.00.0904",
         IDC_MENU_MOVIE, "..\\data\\movie\\opening.mpg", "オープニングムービーを再生できません。"},
        {"a setup above the source folder", "DIRECTX-EXE=..\\data\\DirectX\\DXSETUP.exe\n", "4.08.00.0400",
         IDC_MENU_DIRECTX, "..\\data\\DirectX\\DXSETUP.exe", "DirectXのセットアップを起動できません。"},
    };
    ASSERT_TRUE(RegisterMoviePlayer(".mpg"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const string standinLog = UseStandinLog();
        SetMachineDirectX(c.directX);
        ASSERT_TRUE(MakeMenuDisc(MenuScript(c.keys), true, true));
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        ASSERT_TRUE(ControlVisible(run.menu, c.button)) << "the menu offers what the path names";
        PressButton(run.menu, c.button);
        // The DirectX setup asks first and cautions; then the refusal.
        const size_t before = c.button == IDC_MENU_DIRECTX ? 2 : 0;
        const std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, before + 1, {IDYES, IDOK, IDOK});
        EXPECT_EQ(0, WaitForExit(run.launcher));
        if (StillRunning(run.launcher))
            TerminateProcess(run.launcher.process, 1);
        const DWORD lateStartMs = 1000;  // a start after the launcher's end would show in this time
        EXPECT_TRUE(StillHoldsAfter(lateStartMs, [&] { return ReadStandinLog(standinLog).empty(); }))
            << Utf8(ReadStandinLog(standinLog)[0].modulePath);
        EXPECT_EQ(before + 1, boxes.size());
        if (boxes.size() == before + 1)
            ExpectRefusal(boxes[before], c.path, c.consequence);
    }
}

}  // namespace
