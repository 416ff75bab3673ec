// What an uninstall may take as its own: links whose target lies in the install folder, a
// record that belongs to this game and folder, and the script's values of a recorded key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cp932_core.h"
#include "config/script_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"
#include "common/recorded_removals_core.h"

namespace {

using std::string;

// Inside means strictly below: the folder itself, a sibling that only begins with the same letters
// (Brimvale2) and an empty folder name all give false. ASCII letter case and a trailing backslash
// on the folder make no difference.
TEST(LinkTargetIsInside, OnlyTargetsBelowTheInstallFolder)
{
    const struct {
        const char *target, *folder;
        bool inside;
    } cases[] = {
        {"C:\\G\\Brimvale\\Brimvale.exe", "C:\\G\\Brimvale", true},
        {"c:\\g\\BRIMVALE\\bin\\game.exe", "C:\\G\\Brimvale", true},
        {"C:\\G\\Brimvale\\Brimvale.exe", "C:\\G\\Brimvale\\", true},
        {"C:\\G\\Brimvale2\\game.exe", "C:\\G\\Brimvale", false},
        {"C:\\G\\Brimvale", "C:\\G\\Brimvale", false},
        {"C:\\Other\\Brimvale.exe", "C:\\G\\Brimvale", false},
        {"D:\\tool.exe", "", false},
        // ソ is 83 5C: its trail byte is not the folder's end.
        {"C:\\ソ\\game.exe", "C:\\ソ", true},
        {"C:\\ソ\\game.exe", "C:\\ソ\\", true},
        // ツ (83 63) and イ (83 43): trail bytes that differ only as letters do not fold.
        {"C:\\ツ\\game.exe", "C:\\イ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.inside, LinkTargetIsInside(c.target, c.folder)) << c.target << " in " << c.folder;
}

// A removable path names a drive and at least one folder below its root. 表 is 95 5C, so its last
// byte equals a backslash yet belongs to the character and the path passes; 95 at the end, or
// before a space, forms no character and the path is refused.
TEST(IsRemovableInstallPath, AFolderBelowARootInWholeCharacters)
{
    const struct {
        const char *path;
        bool removable;
    } cases[] = {
        {"C:\\Games\\ぷるえもなか\\Brimvale", true},
        {"C:\\Games\\表", true},
        {"I:\\", false},
        {"I:", false},
        {"\\", false},
        {"", false},
        {"Brimvale", false},
        // A lone lead byte at the end would be paired with the backslash added after it.
        {"C:\\Games\\\x95", false},
        {"C:\\Games\\\x95\x20x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.removable, IsRemovableInstallPath(c.path)) << c.path;
}

TEST(IsWellFormedCp932, EveryLeadByteHasATrailByte)
{
    EXPECT_TRUE(IsWellFormedCp932("C:\\表\\ソフト"));
    EXPECT_TRUE(IsWellFormedCp932("ascii only"));
    // The string ends right after the lead byte 95, so there is no trail byte to pair it with.
    EXPECT_FALSE(IsWellFormedCp932("C:\\\x95"));
    // Trail bytes run from 40 to 7E and from 80 to FC. The three bad ones sit just outside: 7F in
    // the gap, 3F below the first range, FD above the last.
    EXPECT_FALSE(IsWellFormedCp932("\x81\x7F"));
    EXPECT_FALSE(IsWellFormedCp932("\x81\x3F"));
    EXPECT_FALSE(IsWellFormedCp932("\xE0\xFD"));
}

// The title has to match as a whole, so a longer title that starts with this one is refused. The
// folder may differ in letter case or a trailing backslash, but a drive root is refused even when
// both sides agree.
TEST(RecordBelongs, TitleAndFolderMustBeThisGamesAndThisFolders)
{
    const string title = "ブリムベイル";
    // The rest of the record is the same wherever it is used, so only the title and folder decide
    // those cases. It starts with the empty line that separates the folder from what follows.
    const string tail = "\n\nC:\\P\\ぷるぇもなか\\ブリムベイル\n\n<REG>\n\n<REG>\n\n";
    // The zero byte case needs an explicit length: built from a plain C string, the record would
    // stop after the title and merely repeat the case without a second line.
    const struct {
        const char *name;
        string record;
        const char *installPath;
        bool belongs;
    } cases[] = {
        {"this game", title + "\n\nC:\\G\\Brimvale" + tail, "C:\\G\\Brimvale", true},
        {"letter case and a trailing backslash", title + "\n\nc:\\g\\BRIMVALE\\" + tail, "C:\\G\\Brimvale", true},
        {"an empty game folder's line", title + "\n\nC:\\G\\ぷるえもなか\\" + tail, "C:\\G\\ぷるえもなか", true},
        {"another product's title", "ブリムベイル ファンディスク\n\nC:\\G\\Brimvale" + tail, "C:\\G\\Brimvale", false},
        {"another folder", title + "\n\nC:\\G\\Other" + tail, "C:\\G\\Brimvale", false},
        {"a longer folder", title + "\n\nC:\\G\\Brimvale2" + tail, "C:\\G\\Brimvale", false},
        {"a drive root in both", title + "\n\nI:\\" + tail, "I:\\", false},
        {"a lone lead byte", title + "\n\nC:\\Games\\\x95" + tail, "C:\\Games\\\x95", false},
        {"no second line", title, "C:\\G\\Brimvale", false},
        {"an empty record", "", "C:\\G\\Brimvale", false},
        {"a zero byte in the title", string("ブリムベイル\0x\n\nC:\\G\\Brimvale\n\n", 30), "C:\\G\\Brimvale", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SukFile data = {nullptr, 0};
        // RecordBelongs is handed only data, so the record reaches it through this object. It
        // needs a name: an unnamed temporary would be destroyed before the check below.
        LoadedRecord loaded(data, c.record);
        EXPECT_EQ(c.belongs, RecordBelongs(data, title.c_str(), c.installPath));
    }
}

// A line counts when its leading digit and whole key match, ignoring letter case; the name is what
// stands between the dash and the equals sign. Subkeys and lines without a dash are passed over.
TEST(NextScriptValueOfKey, TheValuesTheScriptWritesIntoOneKey)
{
    ScriptFixture script(
        "<REG_F>\r\n"
        "2SOFTWARE\\Maker\\Game-InstallDir=%Dir\r\n"
        "1Software\\Maker-Shared=1\r\n"
        "2software\\maker\\GAME-Version=1.00\r\n"
        "2SOFTWARE\\Maker\\Game\\Sub-Deep=1\r\n"
        "2SOFTWARE\\Maker\\Game=no dash\r\n"
        "2SOFTWARE\\Maker\\Game-=default value\r\n"
        "<REG_F>\r\n"
        "<REG_M>\r\n2SOFTWARE\\Maker\\Game-MinimumOnly=1\r\n<REG_M>\r\n");
    int32_t cursor = 0;
    ASSERT_TRUE(FindInScript(cursor, "<REG_F>", true));
    std::vector<string> names;
    char name[512];
    // The cursor carries the position from one call to the next, and the repeated tag ends the
    // walk, so MinimumOnly in the next block is not reached.
    while (NextScriptValueOfKey(cursor, "<REG_F>", 2, "SOFTWARE\\Maker\\Game", name))
        names.push_back(name);
    // Names come in script order. The empty one is a found value, so the end of the walk shows
    // only in the return value, not in an empty name.
    EXPECT_EQ(names, (std::vector<string>{"InstallDir", "Version", ""}));
    // The loop has used up the block, so the search starts again from the top of the script.
    cursor = 0;
    ASSERT_TRUE(FindInScript(cursor, "<REG_F>", true));
    ASSERT_TRUE(NextScriptValueOfKey(cursor, "<REG_F>", 1, "SOFTWARE\\MAKER", name));
    EXPECT_STREQ("Shared", name);
    // The only match lies behind the cursor now, so the same call finds nothing more.
    EXPECT_FALSE(NextScriptValueOfKey(cursor, "<REG_F>", 1, "SOFTWARE\\MAKER", name));
}

}  // namespace
