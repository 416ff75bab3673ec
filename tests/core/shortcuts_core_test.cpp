/*
 * Checks how SplitShortcutEntry cuts one text line into the fields of a ShortcutEntry. The equals
 * sign decides whether a line is an entry at all; the part before it is split at its first
 * backslash, the part after it at its first hyphen. One table covers accepted lines, a second test
 * the rejected ones.
 */
#include <gtest/gtest.h>

#include "install/shortcuts_core.h"

namespace {

TEST(SplitShortcutEntry, SplitsFileFolderLinkNameAndIcon)
{
    // In Read-me-first the link name ends at the first hyphen and the later hyphen is dropped,
    // which makes the icon name mefirst.
    const struct {
        const char *line;
        bool inSubfolder;
        const char *firstPart, *secondPart, *linkName, *iconName;
    } cases[] = {
        {"bin\\game.exe=Game-game.ico", true, "bin", "game.exe", "Game", "game.ico"},
        {"game.exe=Game", false, "game.exe", "", "Game", ""},
        {"readme.txt=Read-me-first", false, "readme.txt", "", "Read", "mefirst"},
        {"a\\b\\c.exe=L-i", true, "a", "b\\c.exe", "L", "i"},
        {"a.exe=b\\c", false, "a.exe", "", "b\\c", ""},
        // ソ (83 5C) and 表 (95 5C): their trail bytes are no folder separators.
        {"ソフト\\表.exe=ブリムベイル-Brimvale.ico", true, "ソフト", "表.exe", "ブリムベイル",
         "Brimvale.ico"},
        {"=L", false, "", "", "L", ""},
        {"x.exe=", false, "x.exe", "", "", ""},
        {"x.exe=-icon", false, "x.exe", "", "", "icon"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ShortcutEntry entry;
        ASSERT_TRUE(SplitShortcutEntry(c.line, entry));
        EXPECT_EQ(entry.inSubfolder, c.inSubfolder);
        EXPECT_STREQ(entry.firstPart, c.firstPart);
        EXPECT_STREQ(entry.secondPart, c.secondPart);
        EXPECT_STREQ(entry.linkName, c.linkName);
        EXPECT_STREQ(entry.iconName, c.iconName);
    }
}

TEST(SplitShortcutEntry, ALineWithoutEqualsSignIsSkipped)
{
    for (const char *line : {"", "game.exe", "bin\\game.exe", "Game-game.ico"}) {
        ShortcutEntry entry;
        EXPECT_FALSE(SplitShortcutEntry(line, entry)) << line;
        EXPECT_STREQ(entry.firstPart, "");
        EXPECT_STREQ(entry.linkName, "");
    }
}

}  // namespace
