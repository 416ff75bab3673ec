#include "menu/launch_paths_core.h"
#include "common/places_core.h"
#include "common/programs_core.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

struct PathCase {
    const char *installPath;
    const char *gameExe;
    const char *executable, *workingFolder, *uninstallerFolder, *uninstaller;
};

TEST(LaunchPaths, JoinTheInstallPathByItsLastCharacter)
{
    const PathCase cases[] = {
        {"C:\\Games\\Brimvale", "Brimvale", "C:\\Games\\Brimvale\\Brimvale.exe", "C:\\Games\\Brimvale\\prg",
         "C:\\Games\\Brimvale\\AN", "C:\\Games\\Brimvale\\AN\\uninstall1.exe"},
        // A trailing backslash: no doubled one before the file, a doubled one before prg and AN.
        {"C:\\Games\\", "Brimvale", "C:\\Games\\Brimvale.exe", "C:\\Games\\\\prg", "C:\\Games\\\\AN",
         "C:\\Games\\AN\\uninstall1.exe"},
        // gameExe with a folder part: the executable lies in that folder, the working folder does not move.
        {"C:\\Games\\Brimvale", "bin\\Brimvale", "C:\\Games\\Brimvale\\bin\\Brimvale.exe",
         "C:\\Games\\Brimvale\\prg", "C:\\Games\\Brimvale\\AN", "C:\\Games\\Brimvale\\AN\\uninstall1.exe"},
        // ソ is 83 5C: its trail byte is no backslash of its own.
        {"C:\\ゲームソ", "Brimvale", "C:\\ゲームソ\\Brimvale.exe", "C:\\ゲームソ\\prg", "C:\\ゲームソ\\AN",
         "C:\\ゲームソ\\AN\\uninstall1.exe"},
        {"D:\\表\\", "表", "D:\\表\\表.exe", "D:\\表\\\\prg", "D:\\表\\\\AN", "D:\\表\\AN\\uninstall1.exe"},
        // An unreadable install path is empty.
        {"", "Brimvale", "\\Brimvale.exe", "\\prg", "\\AN", "\\AN\\uninstall1.exe"},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.installPath);
        char out[512];
        ASSERT_TRUE(FormatInstalledExecutable(out, sizeof out, c.installPath, c.gameExe));
        EXPECT_STREQ(c.executable, out);
        ASSERT_TRUE(FormatGameWorkingFolder(out, sizeof out, c.installPath));
        EXPECT_STREQ(c.workingFolder, out);
        ASSERT_TRUE(FormatRecordFolder(out, sizeof out, c.installPath));
        EXPECT_STREQ(c.uninstallerFolder, out);
        ASSERT_TRUE(FormatUninstallerPath(out, sizeof out, c.installPath));
        EXPECT_STREQ(c.uninstaller, out);
    }
}

TEST(LaunchPaths, APathThatDoesNotFitIsNotMade)
{
    // 511 bytes of install path fill a 512-byte buffer; anything joined to it does not fit.
    const std::string longest(511, 'a');
    const std::string fitsExactly(512 - sizeof "\\AN\\uninstall1.exe", 'b');
    char out[512];
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(FormatInstalledExecutable(out, sizeof out, longest.c_str(), "g"));
    EXPECT_STREQ("", out);
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(FormatGameWorkingFolder(out, sizeof out, longest.c_str()));
    EXPECT_STREQ("", out);
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(FormatRecordFolder(out, sizeof out, longest.c_str()));
    EXPECT_STREQ("", out);
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(FormatUninstallerPath(out, sizeof out, longest.c_str()));
    EXPECT_STREQ("", out);

    EXPECT_TRUE(FormatUninstallerPath(out, sizeof out, fitsExactly.c_str()));
    EXPECT_EQ(511u, strlen(out));
    EXPECT_FALSE(FormatUninstallerPath(out, sizeof out, (fitsExactly + "c").c_str()));
    // A 505-byte path and "g.exe" after its backslash make 511 bytes.
    const std::string justFits(505, 'd');
    EXPECT_TRUE(FormatInstalledExecutable(out, sizeof out, justFits.c_str(), "g"));
    EXPECT_FALSE(FormatInstalledExecutable(out, sizeof out, justFits.c_str(), "gg"));
}

// The file system reads a name in any case, so a program named in capitals is a program
// too: it must never go to the shell's open, which may start it by a user's handler.
TEST(LaunchPaths, AnExeInAnyCaseIsAnExecutable)
{
    const struct { const char *file; bool executable; } cases[] = {
        {"D:\\data\\movie\\intro.exe", true},
        {"tools\\FIRSTRUN.EXE", true},
        {"intro.Exe", true},
        {"intro.eXE", true},
        {".exe", true},
        // テ is 83 65: its trail byte is an "e", and the name still ends in ".EXE".
        {"\x83\x65.EXE", true},
        {"intro.exe ", false},
        {"intro.exe.mpg", false},
        {"D:\\data\\movie\\opening.mpg", false},
        {"intro.ex", false},
        {"exe", false},
        {"", false},
        // Full-width ．ＥＸＥ is no extension the file system takes for ".exe".
        {"intro\x81\x44\x82\x64\x82\x77\x82\x64", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.executable, NamesExecutable(c.file)) << c.file;
}
