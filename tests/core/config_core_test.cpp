/*
 * Tests how the setup script's text becomes settings: the shortcut line, the brush colour,
 * numbers, the lines at the script's head and the check of the install paths. A test that reads
 * the script makes a ScriptFixture with its text first, because the readers take no script
 * argument and work on the shared `script` and `scriptCursor`. The splitting, colour and path
 * checks work on plain strings and need no fixture.
 */
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "config/config_core.h"
#include "config/script_core.h"
#include "tests/core/script_fixture.h"

namespace {

struct ShortcutCase {
    const char *line;
    const char *name;
    const char *icon;
};
// gtest finds this by the argument's type, so it must stay in the same namespace as the struct.
// Without it, gtest would print the struct's raw bytes, which are pointers.
void PrintTo(const ShortcutCase &c, std::ostream *os) { *os << strlen(c.line) << " bytes"; }

class ShortcutLine : public ::testing::TestWithParam<ShortcutCase> {};

// The first dash ends the name, and later dashes vanish from the icon: "x-y-z" gives "x" and "yz".
// Without a dash the whole line is the name and the icon is empty.
TEST_P(ShortcutLine, SplitsAtTheFirstDash)
{
    char name[512], icon[512];
    SplitShortcutLine(GetParam().line, name, icon);
    EXPECT_STREQ(name, GetParam().name);
    EXPECT_STREQ(icon, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortcutLine,
                         ::testing::Values(ShortcutCase{"ブリムベイル-Brimvale.ico", "ブリムベイル",
                                                        "Brimvale.ico"},
                                           ShortcutCase{"x-y-z", "x", "yz"},
                                           ShortcutCase{"Read-me-first", "Read", "mefirst"},
                                           ShortcutCase{"Game", "Game", ""},
                                           ShortcutCase{"-icon.ico", "", "icon.ico"},
                                           ShortcutCase{"Game-", "Game", ""},
                                           ShortcutCase{"", "", ""}));

struct BrushCase {
    const char *value;
    uint32_t colour;
};
void PrintTo(const BrushCase &c, std::ostream *os) { *os << c.value; }

class BrushColour : public ::testing::TestWithParam<BrushCase> {};

// Red is the lowest byte: "255,128,0" is 255 + 256 * 128 = 0x80FF. Each number is cut to its low
// byte, so 300 gives 44, 256 gives 0 and -1 gives 255. Missing, empty or non-numeric parts count
// as 0, and a fourth number is ignored.
TEST_P(BrushColour, RedGreenBlueAfterTheCommas)
{
    EXPECT_EQ(BrushColourFromText(GetParam().value), GetParam().colour) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrushColour,
    ::testing::Values(BrushCase{"255,128,0", 0x80FFu},
                      BrushCase{"10, 20, 30", 10u + 256u * 20u + 65536u * 30u},
                      BrushCase{"300,0,0", 44u},
                      BrushCase{"0,0,256", 0u},
                      BrushCase{"-1,0,0", 0xFFu},
                      BrushCase{"1,2", 1u + 256u * 2u},  // blue is not reached
                      BrushCase{"7", 7u},
                      BrushCase{"7,", 7u},
                      BrushCase{",,9", 65536u * 9u},
                      BrushCase{"a,b,c", 0u},
                      BrushCase{"1,2,3,4", 1u + 256u * 2u + 65536u * 3u},
                      BrushCase{"", 0u}));

TEST(BrushSetting, AbsentEmptyOrAColour)
{
    // Starts at a value that no case expects, so the first check proves that an absent setting
    // still writes 0.
    uint32_t colour = 99;
    {
        ScriptFixture fixture("BMP_STRETCH=0\r\n");
        EXPECT_EQ(ReadBrushSetting(colour), brushAbsent);
        EXPECT_EQ(colour, 0u);  // black
    }
    {
        // The first match decides: an empty BRUSH= is not passed over for the filled one after it.
        ScriptFixture fixture("BRUSH=\r\nBRUSH=1,2,3\r\n");
        EXPECT_EQ(ReadBrushSetting(colour), brushEmpty);
    }
    {
        // The key is found inside a longer name as well: the value comes from XBRUSH=, so 1,2,3
        // gives 0x030201 and the later 10,20,30 is not reached.
        ScriptFixture fixture("XBRUSH=1,2,3\r\nBRUSH=10,20,30\r\n");
        EXPECT_EQ(ReadBrushSetting(colour), brushColour);
        EXPECT_EQ(colour, 0x030201u);
    }
    {
        ScriptFixture fixture("head\r\nBRUSH=255,128,0");  // the last line, no CR LF
        EXPECT_EQ(ReadBrushSetting(colour), brushColour);
        EXPECT_EQ(colour, 0x80FFu);
    }
}

TEST(ScriptSettingNumber, KeepsTheFullValueForTheCallerToCut)
{
    ScriptFixture fixture("BMP_STRETCH=256\r\n");
    // 12 is the length of "BMP_STRETCH=". The value 256 would become 0 if it were cut to a byte
    // here.
    EXPECT_EQ(GetScriptInt("BMP_STRETCH=", 12), 256);
}

// Owns the buffers that Fields() refers to, so a Head must outlive the fields taken from it.
// Fields() fills ScriptHeadFields by position, and a changed order would put lines into the wrong
// buffers.
struct Head {
    char gameTitle[512], sourceDir[512], registryLocation[512], gameFolder[512], gameExe[512],
        shortcutName[512], shortcutIcon[512], startMenuFolder[512];
    ScriptHeadFields Fields()
    {
        return {gameTitle, sourceDir, registryLocation, gameFolder,
                gameExe,   shortcutName, shortcutIcon, startMenuFolder};
    }
};

// Seven lines of head and one setting after them. The sixth line is split at its dash into
// shortcut name and icon, which is how seven lines fill eight buffers.
const char *sampleHead =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nBrimvale\r\n"
    "Brimvale\r\nブリムベイル-Brimvale.ico\r\nブリムベイル\r\nBMP_STRETCH=0\r\n";

TEST(ScriptHead, FillsTheSevenFields)
{
    ScriptFixture fixture(sampleHead);
    Head head;
    // A cursor left elsewhere must not matter: reading the head begins at the script's start.
    scriptCursor = 1234;
    ReadScriptHead("D:\\", head.Fields());
    EXPECT_STREQ(head.gameTitle, "ブリムベイル");
    EXPECT_STREQ(head.sourceDir, "D:\\data");
    EXPECT_STREQ(head.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    EXPECT_STREQ(head.gameFolder, "Brimvale");
    EXPECT_STREQ(head.gameExe, "Brimvale");
    EXPECT_STREQ(head.shortcutName, "ブリムベイル");
    EXPECT_STREQ(head.shortcutIcon, "Brimvale.ico");
    EXPECT_STREQ(head.startMenuFolder, "ブリムベイル");
    // The cursor stands at the first line after the head.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(script.bytes) + scriptCursor, 12),
              "BMP_STRETCH=");
}

TEST(ScriptHead, SourceFolderJoinsTheStartFolder)
{
    ScriptFixture fixture("t\r\ndata\r\n");
    Head head;
    ReadScriptHead("C:\\表", head.Fields());  // 95 5C: not a trailing backslash
    EXPECT_STREQ(head.sourceDir, "C:\\表\\data");
    // The same script is read again from its first line. This start folder already ends in a
    // backslash, so none is added.
    ReadScriptHead("C:\\disc\\", head.Fields());
    EXPECT_STREQ(head.sourceDir, "C:\\disc\\data");
}

TEST(ScriptHead, AShortScriptGivesEmptyLines)
{
    ScriptFixture fixture("Title\r\ndata");
    Head head;
    // With every byte set to 'x', a field that was merely left alone would not compare equal to
    // "". The last line, "data", counts although no CR LF ends it.
    memset(&head, 'x', sizeof head);
    ReadScriptHead("D:\\", head.Fields());
    EXPECT_STREQ(head.gameTitle, "Title");
    EXPECT_STREQ(head.sourceDir, "D:\\data");
    EXPECT_STREQ(head.registryLocation, "");
    EXPECT_STREQ(head.gameExe, "");
    EXPECT_STREQ(head.shortcutName, "");
    EXPECT_STREQ(head.shortcutIcon, "");
    EXPECT_STREQ(head.startMenuFolder, "");
}

TEST(ScriptHead, ASourceFolderThatDoesNotFitStaysEmpty)
{
    // "D:\" and 510 bytes make 513, more than the 511 that fit before the ending zero; the result
    // is then empty and not a cut path. With an empty start folder it is 1 + 510 = 511.
    ScriptFixture fixture("t\r\n" + std::string(510, 'd') + "\r\n");
    Head head;
    ReadScriptHead("D:\\", head.Fields());
    EXPECT_STREQ(head.sourceDir, "");
    ReadScriptHead("", head.Fields());  // "\" and 510 bytes fit
    EXPECT_EQ(strlen(head.sourceDir), 511u);
}

// Folders below the install folder are accepted. "prg\..\..\x" goes one level down and two up, so
// it leaves the folder, and "NUL.exe" is still a device name despite its extension.
TEST(ScriptHead, AGameFolderOrProgramThatLeavesTheInstallFolderIsRefused)
{
    const struct {
        const char *gameFolder;
        const char *gameExe;
        bool folderRefused;  // else the program, or neither
        ScriptPathFault fault;
    } cases[] = {
        {"Brimvale", "Brimvale", false, scriptPathSound},
        {"Games\\Brimvale", "prg\\Brimvale", false, scriptPathSound},
        {"..\\BrimOut", "Brimvale", true, scriptPathClimbs},
        {"Brimvale", "prg\\..\\..\\x", false, scriptPathClimbs},
        {"Brimvale", "C:\\x", false, scriptPathRooted},
        {"Brimvale", "prg\\NUL.exe", false, scriptPathDevice},
        // Both refused: the game folder is said.
        {"NUL", "..\\x", true, scriptPathDevice},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.gameFolder) + " / " + c.gameExe);
        Head head = {};
        snprintf(head.gameFolder, sizeof head.gameFolder, "%s", c.gameFolder);
        snprintf(head.gameExe, sizeof head.gameExe, "%s", c.gameExe);
        // Starts as a fault, so that the accepted rows prove that scriptPathSound is really
        // written.
        ScriptPathFault fault = scriptPathRooted;
        const char *refused = FindRefusedInstallPath(head.Fields(), fault);
        EXPECT_EQ(c.fault, fault);
        // EXPECT_EQ on these pointers compares addresses, not text: the refused path must be the
        // field's own buffer, and null when both are accepted.
        const char *expected = c.fault == scriptPathSound ? nullptr : c.folderRefused ? head.gameFolder : head.gameExe;
        EXPECT_EQ(expected, refused);
    }
}

}  // namespace
