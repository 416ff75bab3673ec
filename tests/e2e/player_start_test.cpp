// The launch menu's starts from the real Install.exe as it runs (elevated): what the player
// runs (the game, the opening movie, the DirectX setup) is started by the desktop shell, as
// the desktop's user, with its working folder and no arguments; the installed uninstaller
// is still started by the launcher itself. Under Wine the desktop shell is explorer.exe.
#include "resources/resource.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

static const char enough[] = "4.09.00.0904";
static const char missing[] = "4.08.00.0400";

// The command line holds the program and nothing else.
static bool NoArguments(const StandinStart &start)
{
    std::string line = start.commandLine;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        line = line.substr(1, line.size() - 2);
    return SameWindowsPath(line, start.modulePath);
}

TEST(PlayerStart, WhatThePlayerRunsTheDesktopShellStarts)
{
    const std::string movieKeys = "OP_MOVE_DIR=movie\\intro.exe\nDIRECTX-EXE=DirectX\\DXSETUP.exe\n";
    const struct {
        const char *name;
        int button;
        const char *directX;
        std::string keys;
        std::function<bool()> place;  // the program the button starts
        std::vector<int> answers;     // the messages after the button
        const char *standin, *program, *workingFolder;
        bool byTheShell;
    } cases[] = {
        {"the game", IDC_MENU_GAME, enough, sampleMenuKeys,
         [] {
             SetInstallPathValue("C:\\Games\\Brimvale");
             return PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe") &&
                    MakeFolders("C:\\Games\\Brimvale\\prg");
         },
         {}, "game", "C:\\Games\\Brimvale\\Brimvale.exe", "C:\\Games\\Brimvale\\prg", true},
        {"the opening movie, a program", IDC_MENU_MOVIE, enough, movieKeys,
         [] {
             SetInstallPathValue(nullptr);
             return PlaceStandin("player", "D:\\data\\movie\\intro.exe");
         },
         {}, "player", "D:\\data\\movie\\intro.exe", "D:\\data", true},
        {"the DirectX setup", IDC_MENU_DIRECTX, missing, sampleMenuKeys,
         [] {
             SetInstallPathValue(nullptr);
             return true;
         },
         {IDYES, IDOK}, "dxsetup", "D:\\data\\DirectX\\DXSETUP.exe", "D:\\", true},
        {"the installed uninstaller (part of the uninstall)", IDC_MENU_UNINSTALL, enough, sampleMenuKeys,
         [] {
             SetInstallPathValue("C:\\Games\\Brimvale");
             PutSampleUninstallEntry("C:\\Games\\Brimvale");
             return PlaceStandin("game", "C:\\Games\\Brimvale\\Brimvale.exe") &&
                    PlaceStandin("uninstall1", "C:\\Games\\Brimvale\\AN\\uninstall1.exe");
         },
         {}, "uninstall1", "C:\\Games\\Brimvale\\AN\\uninstall1.exe", "C:\\Games\\Brimvale\\AN", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTree("C:\\Games");
        std::string log = UseStandinLog();
        SetMachineDirectX(c.directX);
        ASSERT_TRUE(MakeMenuDisc(MenuScript(c.keys), false, true));
        ASSERT_TRUE(c.place());
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        ASSERT_TRUE(ControlVisible(run.menu, c.button));
        PressButton(run.menu, c.button);
        if (!c.answers.empty())
            AnswerBoxes(run.launcher, c.answers.size(), c.answers);

        std::vector<StandinStart> starts = WaitForStandinStarts(log, 1);
        StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(log)).size() <= 1; });
        ASSERT_EQ(1u, starts.size());
        const StandinStart &start = starts[0];
        EXPECT_EQ(c.standin, start.name);
        EXPECT_TRUE(SameWindowsPath(c.program, start.modulePath)) << Utf8(start.modulePath);
        EXPECT_TRUE(SameWindowsPath(c.workingFolder, start.workingFolder)) << Utf8(start.workingFolder);
        EXPECT_TRUE(NoArguments(start)) << Utf8(start.commandLine);
        if (c.byTheShell) {
            EXPECT_NE(run.launcher.processId, start.starterId);
            EXPECT_STRCASEEQ("explorer.exe", ProcessName(start.starterId).c_str());
        } else {
            EXPECT_EQ(run.launcher.processId, start.starterId);
            EXPECT_EQ(static_cast<unsigned long>(STARTF_USEFILLATTRIBUTE), start.startupFlags);
        }
        EXPECT_EQ(0, WaitForExit(run.launcher));
        CloseGameWindows();
    }
}

// A movie that is not a program: the desktop shell opens it with the player registered for
// its type, in the disc's source folder.
TEST(PlayerStart, TheMovieOpensThroughTheDesktopShell)
{
    SetInstallPathValue(nullptr);
    ASSERT_TRUE(RegisterMoviePlayer(".mpg"));
    std::string log = UseStandinLog();
    ASSERT_TRUE(MakeMenuDisc(MenuScript(sampleMenuKeys), true, true));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    PressButton(run.menu, IDC_MENU_MOVIE);
    std::vector<StandinStart> starts = WaitForStandinStarts(log, 1);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ("player", starts[0].name);
    EXPECT_TRUE(SameWindowsPath("D:\\data", starts[0].workingFolder)) << Utf8(starts[0].workingFolder);
    EXPECT_NE(std::string::npos, starts[0].commandLine.find("D:\\data\\movie\\opening.mpg")) << Utf8(starts[0].commandLine);
    // The association's player is started by the shell that opened the movie.
    EXPECT_STRCASEEQ("explorer.exe", ProcessName(starts[0].starterId).c_str());
    EXPECT_EQ(0, WaitForExit(run.launcher));
}
