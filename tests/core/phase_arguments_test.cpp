// The command line that hands the installed uninstaller's run to its temp copy: what the
// first process writes is what the copy reads, and any other command line is either no
// second phase or a malformed one that does nothing.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "uninstaller/phase_arguments_core.h"

namespace {

TEST(PhaseArguments, TheCopyReadsWhatTheFirstProcessWrote)
{
    const char *programs[] = {"C:\\Program Files\\ぷるえもなか\\Brimvale\\AN\\uninstall1.exe",
                              "D:\\表\\ソ\\AN\\uninstall1.exe", "C:\\x"};
    for (const char *program : programs) {
        SCOPED_TRACE(program);
        char command[1200];
        ASSERT_TRUE(FormatSecondPhaseCommand(command, sizeof command, "C:\\users\\me\\Temp\\un1A2.tmp", 124,
                                             4294967292u, program));
        PhaseArguments read;
        ASSERT_TRUE(ParsePhaseArguments(command, read));
        EXPECT_TRUE(read.secondPhase);
        EXPECT_EQ(124u, read.firstProcess);
        EXPECT_EQ(4294967292u, read.ownFile);
        EXPECT_STREQ(program, read.programPath);
    }
    char command[64];
    EXPECT_FALSE(FormatSecondPhaseCommand(command, sizeof command, "C:\\t.tmp", 1, 2, "C:\\a\"b"));
    EXPECT_STREQ("", command);
    EXPECT_FALSE(FormatSecondPhaseCommand(command, sizeof command, "C:\\t.tmp", 1, 2, std::string(80, 'p').c_str()));
}

TEST(PhaseArguments, OtherCommandLinesAreNoSecondPhaseOrDoNothing)
{
    const std::string longPath(600, 'p');
    const struct {
        std::string commandLine;
        bool read;
        bool secondPhase;
    } cases[] = {
        {"uninstall1.exe", true, false},
        {"\"C:\\Program Files\\x\\AN\\uninstall1.exe\"", true, false},
        {"\"C:\\a b\\uninstall1.exe\"   /x", true, false},
        {"uninstall1.exe /secondary 1 2 \"C:\\x\"", true, false},
        {"\"C:\\t.tmp\" /second 1 2 \"C:\\x\\AN\\uninstall1.exe\"", true, true},
        {"\"C:\\t.tmp\"\t/second\t1\t2\t\"C:\\x\"  ", true, true},
        {"t.tmp /second 1 \"C:\\x\"", false, false},
        {"t.tmp /second a 2 \"C:\\x\"", false, false},
        {"t.tmp /second 1 2x \"C:\\x\"", false, false},
        {"t.tmp /second 1 2 C:\\x", false, false},
        {"t.tmp /second 1 2 \"C:\\x", false, false},
        {"t.tmp /second 1 2 \"\"", false, false},
        {"t.tmp /second 1 2 \"C:\\x\" more", false, false},
        {"t.tmp /second 1 2 \"" + longPath + "\"", false, false},
        {"t.tmp /second ", false, false},
        {"\"unclosed /second 1 2 \"C:\\x\"", true, false},
        {"", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commandLine);
        PhaseArguments read;
        memset(&read, 'x', sizeof read);
        EXPECT_EQ(c.read, ParsePhaseArguments(c.commandLine.c_str(), read));
        EXPECT_EQ(c.secondPhase, read.secondPhase);
        if (!c.secondPhase) {
            EXPECT_STREQ("", read.programPath);
            EXPECT_EQ(0u, read.firstProcess);
        }
    }
}

}  // namespace
