// The text side of the uninstall's start and closing removals: record paths, the recorded
// install type, the Start-menu folders, the desktop shortcut and the recorded keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/record_fixture.h"
#include "common/places_core.h"
#include "common/recorded_removals_core.h"

namespace {

using std::string;

TEST(FormatRecordFilePath, AddsNoSecondBackslashAfterADriveRoot)
{
    const struct {
        const char *root;
        const char *path;
    } cases[] = {
        {"C:\\Games\\ぷるえもなか\\Brimvale", "C:\\Games\\ぷるえもなか\\Brimvale\\an\\CP_Data.suk"},
        {"D:\\", "D:\\an\\CP_Data.suk"},
        // ソ ends in the byte of the backslash: the folder does not end in one.
        {"D:\\ソ", "D:\\ソ\\an\\CP_Data.suk"},
        {"", "\\an\\CP_Data.suk"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.root);
        char out[260];
        EXPECT_TRUE(FormatRecordFilePath(out, sizeof out, c.root, "CP_Data.suk"));
        EXPECT_STREQ(out, c.path);
    }
}

TEST(FormatRecordFilePath, APathThatDoesNotFitIsReported)
{
    char out[256];
    string root = "C:\\" + string(240, 'g');  // 243 + 15 = 258 bytes
    EXPECT_FALSE(FormatRecordFilePath(out, sizeof out, root.c_str(), "AN_Data.suk"));
    root.resize(229);  // 229 + 15 = 244: fits
    EXPECT_TRUE(FormatRecordFilePath(out, sizeof out, root.c_str(), "AN_Data.suk"));
    EXPECT_EQ(string(out), root + "\\an\\AN_Data.suk");
}

TEST(RecordedFullInstall, ReadsTheTypeLine)
{
    const struct {
        string data;
        bool full;
    } cases[] = {
        {"t\n\n<REG>\n\n<REG>\n\n<TYPE>\n\nFULL\n\n<CHAR_FILE>\n\n", true},
        {"t\n\n<REG>\n\n<REG>\n\n<TYPE>\n\nMINI\n\n<CHAR_FILE>\n\n", false},
        {string("<TYPE>\n\nFULL\n\n\0\0\0", 17), true},
        {"<TYPE>\n\nFULLY\n\n", false},
        {"<TYPE>\n\nfull\n\n", false},
        {"t\n\n<REG>\n\n<REG>\n\n", false},
        {"<TYPE>", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        SukFile data = {nullptr, 0};
        LoadedRecord loaded(data, c.data);
        EXPECT_EQ(RecordedFullInstall(data), c.full);
    }
}

TEST(FormatStartMenuFoldersToRemove, NamesTheFoldersBelowTheMakersFolder)
{
    char shortcuts[512], maker[512];
    ASSERT_TRUE(FormatStartMenuFoldersToRemove("C:\\Programs", "ブリムベイル", shortcuts, maker, 512));
    EXPECT_STREQ(shortcuts, "C:\\Programs\\ぷるぇもなか\\ブリムベイル");
    EXPECT_STREQ(maker, "C:\\Programs\\ぷるぇもなか");
    ASSERT_TRUE(FormatStartMenuFoldersToRemove("C:\\Programs", "ソフト表", shortcuts, maker, 512));
    EXPECT_STREQ(shortcuts, "C:\\Programs\\ぷるぇもなか\\ソフト表");
    // Without a folder name the links lie in the maker's folder itself.
    ASSERT_TRUE(FormatStartMenuFoldersToRemove("C:\\Programs", "", shortcuts, maker, 512));
    EXPECT_STREQ(shortcuts, "C:\\Programs\\ぷるぇもなか");
    EXPECT_STREQ(maker, "C:\\Programs\\ぷるぇもなか");
}

TEST(FormatStartMenuFoldersToRemove, ANameThatIsNotOneFolderRemovesNothing)
{
    // "*" and "?" are the shell deletion's wildcards: "*" would name every folder of the
    // maker's, other games' included; no folder the install made can have them in its name.
    const char *names[] = {".", "..", "...", " . ", "..\\..", "a\\b", "\\", "a/b", "C:", "..\\",
                           "*", "Game?", "ブリム*", "CON", "nul.txt", "Com1"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        char shortcuts[512] = "x", maker[512] = "x";
        EXPECT_FALSE(FormatStartMenuFoldersToRemove("C:\\Programs", name, shortcuts, maker, 512));
        EXPECT_STREQ(shortcuts, "");
        EXPECT_STREQ(maker, "");
    }
    char shortcuts[512], maker[512];
    string longName(500, 'n');
    EXPECT_FALSE(FormatStartMenuFoldersToRemove("C:\\Programs", longName.c_str(), shortcuts, maker, 512));
    EXPECT_STREQ(maker, "");
}

TEST(FormatDesktopLinkToRemove, StaysOnTheDesktop)
{
    char out[512];
    EXPECT_TRUE(FormatDesktopLinkToRemove(out, sizeof out, "C:\\Desktop", "ブリムベイル"));
    EXPECT_STREQ(out, "C:\\Desktop\\ブリムベイル.lnk");
    EXPECT_TRUE(FormatDesktopLinkToRemove(out, sizeof out, "C:\\Desktop", "表"));
    EXPECT_STREQ(out, "C:\\Desktop\\表.lnk");
    // A wildcard would delete every matching link of the user's desktop.
    for (const char *name : {"..\\Game", "a/b", "C:x", "*", "Game?", "ブリム*", "CON", "aux.old", "LPT1"}) {
        EXPECT_FALSE(FormatDesktopLinkToRemove(out, sizeof out, "C:\\Desktop", name)) << name;
        EXPECT_STREQ(out, "");
    }
    EXPECT_FALSE(FormatDesktopLinkToRemove(out, sizeof out, "C:\\Desktop", string(500, 'n').c_str()));
}

// The keys that the removal of one entry deletes, in order; empty when it is skipped.
struct KeyRemoval {
    int32_t root;
    string parent;
    std::vector<string> deletions;
};

std::vector<KeyRemoval> Removals(const string &data)
{
    SukFile file = {nullptr, 0};
    LoadedRecord loaded(file, data);
    std::vector<KeyRemoval> removals;
    int32_t position = 0;
    RecordedKey key;
    bool usable = true;
    while (NextRecordedKey(file, position, key, usable)) {
        KeyRemoval removal{-1, "", {}};
        if (usable) {
            removal.root = key.rootIndex;
            removal.parent = key.parent;
            do
                removal.deletions.push_back(key.subkeyPath);
            while (CutLastKeyComponent(key.subkeyPath));
        }
        removals.push_back(removal);
        if (removals.size() > 100)
            break;
    }
    return removals;
}

bool operator==(const KeyRemoval &a, const KeyRemoval &b)
{
    return a.root == b.root && a.parent == b.parent && a.deletions == b.deletions;
}
void PrintTo(const KeyRemoval &r, std::ostream *os)
{
    *os << r.root << " " << r.parent << " [";
    for (const string &d : r.deletions)
        *os << d << "; ";
    *os << "]";
}

const KeyRemoval skipped{-1, "", {}};

TEST(NextRecordedKey, DeletesTheSubkeyPathLongestFirst)
{
    EXPECT_EQ(Removals("2SOFTWARE\\Maker\\Game\\Config\n\n2SOFTWARE\\Game\n\n1Software\\ソフト\\表\n\n<REG>\n\n"),
              (std::vector<KeyRemoval>{
                  {2, "SOFTWARE", {"Maker\\Game\\Config", "Maker\\Game", "Maker"}},
                  {2, "SOFTWARE", {"Game"}},
                  // ソ and 表 end in the backslash's byte: only the real backslash cuts.
                  {1, "Software", {"ソフト\\表", "ソフト"}},
              }));
}

TEST(NextRecordedKey, SkipsEntriesThatNameNoKeyBelowAParent)
{
    const struct {
        const char *name;
        string entry;
    } cases[] = {
        {"no backslash", "2SOFTWARE"},
        {"root digit 7", "7SOFTWARE\\X"},
        {"a root below the digits", "/SOFTWARE\\X"},
        {"a letter for a root", "HSOFTWARE\\X"},
        {"an empty parent", "2\\X"},
        {"an empty subkey path", "2SOFTWARE\\"},
        {"a trailing backslash", "2SOFTWARE\\Maker\\"},
        {"a doubled backslash", "2SOFTWARE\\Maker\\\\Game"},
        {"a leading backslash in the subkey", "2SOFTWARE\\\\Game"},
        {"only the digit", "2"},
        {"an empty line", ""},
        {"a zero byte inside", string("2SOFTWARE\\Ma\0ker", 16)},
        {"a cut entry", "2SOFTWARE\\" + string(600, 'k')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Removals(c.entry + "\n\n2SOFTWARE\\Next\n\n<REG>\n\n"),
                  (std::vector<KeyRemoval>{skipped, {2, "SOFTWARE", {"Next"}}}));
    }
}

TEST(NextRecordedKey, EndsAtTheClosingTagOrTheEndOfTheData)
{
    EXPECT_EQ(Removals("<REG>\n\n2SOFTWARE\\X\n\n"), std::vector<KeyRemoval>{});
    // A line that begins with the tag closes the section.
    EXPECT_EQ(Removals("<REG> end\n\n2SOFTWARE\\X\n\n"), std::vector<KeyRemoval>{});
    // Without a closing tag the rest of the data is read as entries, up to its end.
    EXPECT_EQ(Removals(string("2SOFTWARE\\X\n\n<TYPE>\n\nFULL\n\n\0\0\0\0", 31)),
              (std::vector<KeyRemoval>{{2, "SOFTWARE", {"X"}}, skipped, skipped, skipped}));
    EXPECT_EQ(Removals(""), std::vector<KeyRemoval>{});
}

// Whatever a record names, a recorded key goes only under the player's HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE, and in the system's list of programs only as the game's own entry.
TEST(RecordedKeyMayGo, OnlyTheGamesOwnKeysUnderTheUserAndTheMachine)
{
    const char ownEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CMaker%5CGame-Dir";
    const struct {
        const char *line;
        const char *own;
        bool mayGo;
    } cases[] = {
        {"2SOFTWARE\\Maker\\Game", ownEntry, true},
        {"1Software\\Maker\\Game", ownEntry, true},
        {"3.DEFAULT\\Software\\Maker", ownEntry, false},  // HKEY_USERS: every user's hive
        {"0.game\\shell", ownEntry, false},               // HKEY_CLASSES_ROOT
        {"5System\\CurrentControlSet", ownEntry, false},  // HKEY_CURRENT_CONFIG
        {"2SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OtherGame", ownEntry, false},
        {"2software\\microsoft\\windows\\currentversion\\uninstall\\OtherGame\\Sub", ownEntry, false},
        {"1Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OtherGame", ownEntry, false},
        {"2SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CMaker%5CGame-Dir", ownEntry, true},
        {"2SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CMaker%5CGame-Dir2", ownEntry, false},
        {"1Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CMaker%5CGame-Dir", ownEntry, false},
        {"2SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CMaker%5CGame-Dir", "", false},
        {"2SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UninstallOther", ownEntry, true},
    };
    for (const auto &c : cases) {
        SukFile file = {nullptr, 0};
        LoadedRecord loaded(file, string(c.line) + "\n\n<REG>\n\n");
        int32_t position = 0;
        RecordedKey key;
        bool usable = false;
        ASSERT_TRUE(NextRecordedKey(file, position, key, usable)) << c.line;
        ASSERT_TRUE(usable) << c.line;
        EXPECT_EQ(c.mayGo, RecordedKeyMayGo(key, c.own)) << c.line;
    }
}

TEST(FormatInstallMakerFolder, TheMakerFolderAboveTheInstallFolder)
{
    const struct { const char *installFolder; const char *maker; } cases[] = {
        {"C:\\Program Files\\ぷるえもなか\\Brimvale", "C:\\Program Files\\ぷるえもなか"},
        {"D:\\表\\ぷるえもなか\\ソフト", "D:\\表\\ぷるえもなか"},  // 0x5C trail bytes on the way
        {"D:\\ぷるえもなか\\Brimvale", "D:\\ぷるえもなか"},
        {"C:\\Games\\Brimvale", nullptr},                   // no maker folder above
        {"C:\\xぷるえもなか\\Brimvale", nullptr},           // only the whole name counts
        {"C:\\Program Files\\ぷるぇもなか\\Brimvale", nullptr},  // the Start menu's spelling
        {"C:\\ぷるえもなか\\Brimvale\\", "C:\\ぷるえもなか"},  // a trailing backslash ends no component
        {"Brimvale", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installFolder);
        char out[512];
        EXPECT_EQ(c.maker != nullptr, FormatInstallMakerFolder(out, sizeof out, c.installFolder));
        EXPECT_STREQ(c.maker ? c.maker : "", out);
    }
}

}  // namespace
