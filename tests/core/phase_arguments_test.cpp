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
        ASSERT_TRUE(FormatSecondPhaseCommand(command, sizeof command, "C:\\Windows\\Temp\\un1-0123456789abcdef\\un1copy.exe",
                                             124, 2147483644u, program));
        PhaseArguments read;
        ASSERT_TRUE(ParsePhaseArguments(command, read));
        EXPECT_TRUE(read.secondPhase);
        EXPECT_EQ(124u, read.firstProcess);
        EXPECT_EQ(2147483644u, read.ownFile);
        EXPECT_STREQ(program, read.programPath);
    }
    char command[64];
    EXPECT_FALSE(FormatSecondPhaseCommand(command, sizeof command, "C:\\t.tmp", 1, 2, "C:\\a\"b"));
    EXPECT_STREQ("", command);
    EXPECT_FALSE(FormatSecondPhaseCommand(command, sizeof command, "C:\\t.tmp", 4, 8, std::string(80, 'p').c_str()));
}

// What the copy would refuse to read is never written: a path it could not hold, no path,
// or a number that is no handle.
TEST(PhaseArguments, NothingIsWrittenThatTheCopyWouldRefuse)
{
    const std::string fits(511, 'p');
    const std::string tooLong(512, 'p');
    const struct {
        const char *what;
        uintptr_t firstProcess;
        uintptr_t ownFile;
        const std::string &programPath;
        bool written;
    } cases[] = {
        {"the longest path", 4, 8, fits, true},
        {"a path one byte longer", 4, 8, tooLong, false},
        {"no path", 4, 8, std::string(), false},
        {"no first process", 0, 8, fits, false},
        {"the current process (-1)", 0xFFFFFFFFu, 8, fits, false},
        {"the current thread (-2)", 4, 0xFFFFFFFEu, fits, false},
        {"a number with the low bits set", 6, 8, fits, false},
        {"the largest handle number", 0x7FFFFFFCu, 0x7FFFFFFCu, fits, true},
        {"past it", 0x80000000u, 8, fits, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        char command[1200];
        EXPECT_EQ(c.written, FormatSecondPhaseCommand(command, sizeof command, "C:\\t.tmp", c.firstProcess,
                                                      c.ownFile, c.programPath.c_str()));
        if (!c.written) {
            EXPECT_STREQ("", command);
        }
    }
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
        {"\"C:\\t.tmp\" /second 4 8 \"C:\\x\\AN\\uninstall1.exe\"", true, true},
        {"\"C:\\t.tmp\"\t/second\t4\t8\t\"C:\\x\"  ", true, true},
        {"t.tmp /second 2147483644 2147483644 \"C:\\x\"", true, true},
        // Numbers that are no handles: a huge one (it must not wrap round to one that
        // fits), the pseudo handles as unsigned numbers, zero, low bits set, a sign.
        {"t.tmp /second 99999999999 8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 18446744073709551616 \"C:\\x\"", false, false},
        {"t.tmp /second 4294967295 8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 4294967294 \"C:\\x\"", false, false},
        {"t.tmp /second 2147483648 8 \"C:\\x\"", false, false},
        {"t.tmp /second 0 8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 9 \"C:\\x\"", false, false},
        {"t.tmp /second -1 8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 +8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 \"C:\\x\"", false, false},
        {"t.tmp /second a 8 \"C:\\x\"", false, false},
        {"t.tmp /second 4 8x \"C:\\x\"", false, false},
        {"t.tmp /second 4 8 C:\\x", false, false},
        {"t.tmp /second 4 8 \"C:\\x", false, false},
        {"t.tmp /second 4 8 \"\"", false, false},
        {"t.tmp /second 4 8 \"C:\\x\" more", false, false},
        {"t.tmp /second 4 8 \"" + longPath + "\"", false, false},
        {"t.tmp /second ", false, false},
        {"\"unclosed /second 4 8 \"C:\\x\"", true, false},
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
