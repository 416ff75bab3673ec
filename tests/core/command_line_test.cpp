/*
 * Checks ParseCommandLine against tables of word lists: what an understood line yields, which
 * fault and word a refused one reports, and how long a folder may be. The words are the arguments
 * alone, without the program's name, so index 0 is the first argument. Each row is parsed into a
 * new CommandLine, and SCOPED_TRACE puts its words into any failure message.
 */
#include "launcher/command_line_core.h"

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The rows fill these fields by position, so their order matters. A folder or log file that is not
// given is expected as "" and not as null, which EXPECT_STREQ tells apart.
struct UnderstoodCase {
    std::vector<const char *> words;
    CommandLineRun run;
    CommandLineType type;
    CommandLineChoice desktop;
    bool keepSaves, quiet;
    const char *folder, *logFile;
};

TEST(CommandLine, UnderstandsEachRunAndItsOptions)
{
    // The rows show that "/" and "-" both begin a word, that names and fixed values match in any
    // letter case, and that an option may stand before its run. No words at all is understood too,
    // as commandNone.
    const UnderstoodCase cases[] = {
        {{}, commandNone, typeUnset, choiceUnset, false, false, "", ""},
        {{"/install"}, commandInstall, typeUnset, choiceUnset, false, false, "", ""},
        {{"/INSTALL", "/Type=Minimum"}, commandInstall, typeMinimum, choiceUnset, false, false, "", ""},
        {{"-install", "-type=FULL", "-desktop=No"}, commandInstall, typeFull, choiceNo, false, false, "", ""},
        {{"/desktop=YES", "/install"}, commandInstall, typeUnset, choiceYes, false, false, "", ""},
        // The folder keeps its case and spaces, and its CP932 bytes (表 ends in 0x5C).
        {{"/install", "/dir=C:\\My Games\\\x95\x5C", "/log=C:\\Logs\\Run.log"},
         commandInstall,
         typeUnset,
         choiceUnset,
         false,
         false,
         "C:\\My Games\\\x95\x5C",
         "C:\\Logs\\Run.log"},
        // Only the first '=' ends the word's name.
        {{"/install", "/dir=C:\\a=b"}, commandInstall, typeUnset, choiceUnset, false, false, "C:\\a=b", ""},
        {{"/uninstall"}, commandUninstall, typeUnset, choiceUnset, false, false, "", ""},
        {{"/Uninstall", "-KeepSave", "/log=u.log"}, commandUninstall, typeUnset, choiceUnset, true, false, "", "u.log"},
        {{"/install", "/quiet"}, commandInstall, typeUnset, choiceUnset, false, true, "", ""},
        {{"/repair", "/log=r.log", "/QUIET"}, commandRepair, typeUnset, choiceUnset, false, true, "", "r.log"},
    };
    for (const UnderstoodCase &c : cases) {
        std::string shown;
        for (const char *word : c.words)
            shown += std::string(word) + " ";
        SCOPED_TRACE(shown);
        CommandLine line;
        // For the row without words the count is 0 and data() may be null, so the parser must not
        // touch the array then.
        const CommandLineResult result = ParseCommandLine(c.words.data(), c.words.size(), line);
        EXPECT_EQ(commandLineUnderstood, result.fault);
        EXPECT_EQ(c.run, line.run);
        EXPECT_EQ(c.type, line.type);
        EXPECT_EQ(c.desktop, line.desktop);
        EXPECT_EQ(c.keepSaves, line.keepSaves);
        EXPECT_EQ(c.quiet, line.quiet);
        EXPECT_STREQ(c.folder, line.folder);
        EXPECT_STREQ(c.logFile, line.logFile);
    }
}

struct RefusedCase {
    std::vector<const char *> words;
    CommandLineFault fault;
    // Counted from 0. For a repetition it is the later word, for an option that does not suit the
    // run it is that option, and for a line without a run it is 0.
    size_t word;  // the word refused
};

TEST(CommandLine, RefusesWhatItDoesNotWhollyUnderstand)
{
    // "C:\" and pathBufferSize - 3 letters make pathBufferSize bytes, which leaves no room for the
    // ending zero. The string must outlive `cases`, which holds only a pointer into it.
    const std::string longFolder = "/dir=C:\\" + std::string(pathBufferSize - 3, 'a');  // one byte too many
    // A second run word counts as repeated even when it names another run, and so does an option
    // given twice with the same value. "/type=fullx" shows that a value must match whole, not just
    // at its beginning.
    const RefusedCase cases[] = {
        {{"install"}, commandLineUnknownWord, 0},
        {{"/install", "/verbose"}, commandLineUnknownWord, 1},
        {{"/install", "/"}, commandLineUnknownWord, 1},
        {{"/install", "/dir"}, commandLineBadValue, 1},
        {{"/install", "/dir="}, commandLineBadValue, 1},
        {{"/install", "/type=typical"}, commandLineBadValue, 1},
        {{"/install", "/type=fullx"}, commandLineBadValue, 1},
        {{"/install", "/type="}, commandLineBadValue, 1},
        {{"/install", "/desktop=1"}, commandLineBadValue, 1},
        {{"/install", "/log="}, commandLineBadValue, 1},
        {{"/install=yes"}, commandLineBadValue, 0},
        {{"/uninstall", "/keepsave=yes"}, commandLineBadValue, 1},
        {{"/install", longFolder.c_str()}, commandLineBadValue, 1},
        {{"/install", "/install"}, commandLineRepeated, 1},
        {{"/install", "-INSTALL"}, commandLineRepeated, 1},
        {{"/install", "/uninstall"}, commandLineRepeated, 1},
        {{"/repair", "/install"}, commandLineRepeated, 1},
        {{"/install", "/type=full", "/type=full"}, commandLineRepeated, 2},
        {{"/install", "/type=full", "/type=minimum"}, commandLineRepeated, 2},
        {{"/uninstall", "/log=a", "/log=b"}, commandLineRepeated, 2},
        {{"/quiet"}, commandLineNoRun, 0},
        {{"/type=full", "/dir=C:\\Games"}, commandLineNoRun, 0},
        {{"/install", "/keepsave"}, commandLineNotForRun, 1},
        {{"/uninstall", "/log=u.log", "/dir=C:\\Games"}, commandLineNotForRun, 2},
        {{"/uninstall", "/type=full"}, commandLineNotForRun, 1},
        {{"/repair", "/desktop=no"}, commandLineNotForRun, 1},
        {{"/repair", "/keepsave"}, commandLineNotForRun, 1},
    };
    for (const RefusedCase &c : cases) {
        std::string shown;
        // Each word is cut to 40 characters so that the overlong folder does not fill the failure
        // message.
        for (const char *word : c.words)
            shown += std::string(word).substr(0, 40) + " ";
        SCOPED_TRACE(shown);
        CommandLine line;
        const CommandLineResult result = ParseCommandLine(c.words.data(), c.words.size(), line);
        EXPECT_EQ(c.fault, result.fault);
        EXPECT_EQ(c.word, result.word);
        // A refused command line asks for nothing, not even what it understood before.
        EXPECT_EQ(commandNone, line.run);
        EXPECT_EQ(typeUnset, line.type);
        EXPECT_STREQ("", line.folder);
        EXPECT_STREQ("", line.logFile);
    }
}

TEST(CommandLine, TakesTheLongestFolderThatFits)
{
    // 3 + (pathBufferSize - 4) is pathBufferSize - 1 bytes, and the ending zero fills the buffer
    // exactly. With the refused folder one byte longer in the test above, this fixes the limit
    // from both sides.
    const std::string folder = "C:\\" + std::string(pathBufferSize - 4, 'a');
    const std::string word = "/dir=" + folder;
    const char *words[] = {"/install", word.c_str()};
    CommandLine line;
    EXPECT_EQ(commandLineUnderstood, ParseCommandLine(words, 2, line).fault);
    EXPECT_EQ(folder, line.folder);
}
