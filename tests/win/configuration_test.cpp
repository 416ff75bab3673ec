// LoadConfiguration against a real Install.suk in the working directory: the head lines,
// the settings and the background brush; and the mastered sample disc's script.
#include "config/install_config.h"
#include "config/script_core.h"
#include "config/suk_core.h"
#include "config/directx_core.h"
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Seven CRLF lines, one field each in this order: title, source folder, registry location, game
// folder, exe, shortcut, Start-menu folder. The sixth is split at its "-": "ブリムベイル" is the
// shortcut's name and "Brimvale.ico" its icon. The third also holds a "-" but is kept whole,
// leading digit included. Settings follow the head, so tests append theirs to it.
const std::string head =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nBrimvale\r\n"
    "Brimvale\r\nブリムベイル-Brimvale.ico\r\nブリムベイル\r\n";

// Each test writes its own Install.suk into an emptied temporary folder, makes that the current
// directory and loads it into the global config and script. Both outlive a test, so SetUp clears
// the record and TearDown releases what the load produced.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "configuration_test\\";  // a start folder ends in "\"
        // The tree is named without its closing backslash. Removing it first keeps a script from
        // an interrupted run out of AMissingScriptFails, which relies on an empty folder.
        DeleteTree(folder.substr(0, folder.size() - 1));
        ASSERT_TRUE(MakeFolders(folder));
        GetCurrentDirectoryA(sizeof previous, previous);
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
        // Without this, a value from the preceding test could pass for a default, and its already
        // deleted brush handle would still stand in the record.
        config = InstallConfig{};
        snprintf(config.startDir, sizeof config.startDir, "%s", folder.c_str());
    }
    void TearDown() override
    {
        // Windows does not remove a folder that is a process's current directory, so the test
        // leaves it before deleting the tree.
        SetCurrentDirectoryA(previous);
        DeleteTree(folder.substr(0, folder.size() - 1));
        // The brush is a GDI object which the test owns after the load; it is null when the load
        // failed or BRUSH= was empty.
        if (config.backgroundBrush)
            DeleteObject(config.backgroundBrush);
        FreeSukFile(&script);
    }
    // Writes the script into the working directory as the disc holds it: encoded.
    void WriteScript(std::string text)
    {
        // Encodes in place, which is why the text is taken by value: the caller's string stays
        // readable.
        EncodeSukText(&text[0], text.size());
        ASSERT_TRUE(WriteFileBytes(folder + "Install.suk", text));
    }
    // Reads the colour back from GDI. A COLORREF holds red in its lowest byte, then green, then
    // blue.
    static COLORREF BrushColour(HBRUSH brush)
    {
        LOGBRUSH described = {};
        EXPECT_EQ(GetObjectA(brush, sizeof described, &described), static_cast<int>(sizeof described));
        EXPECT_EQ(described.lbStyle, static_cast<UINT>(BS_SOLID));
        return described.lbColor;
    }
    std::string folder;
    char previous[MAX_PATH];
};

TEST_F(ConfigurationTest, FillsTheRecordFromTheScript)
{
    // The helper's own ASSERT would only return from the helper; this wrapper also ends the test
    // when the script could not be written.
    ASSERT_NO_FATAL_FAILURE(WriteScript(head + "BMP_STRETCH=1\r\nDIRECTX_Ver=9\r\nMOZI_HYOU=1\r\nBRUSH=255,128,0\r\n"
                                                "CASE_NAME=BrimvaleGameWindow\r\n"));
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_STREQ(config.scriptName, "Install.suk");
    EXPECT_STREQ(config.gameTitle, "ブリムベイル");
    // The script names the source folder relative to the start folder; the record holds the joined
    // path.
    EXPECT_EQ(std::string(config.sourceDir), folder + "data");
    EXPECT_STREQ(config.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    EXPECT_STREQ(config.gameFolder, "Brimvale");
    EXPECT_STREQ(config.gameExe, "Brimvale");
    EXPECT_STREQ(config.shortcutName, "ブリムベイル");
    EXPECT_STREQ(config.shortcutIcon, "Brimvale.ico");
    EXPECT_STREQ(config.startMenuFolder, "ブリムベイル");
    EXPECT_EQ(config.stretchBitmaps, 1);
    EXPECT_EQ(config.requiredDirectX, MapRequiredDirectX(9));
    EXPECT_EQ(config.showCaption, 1);
    ASSERT_NE(config.backgroundBrush, nullptr);
    // 255,128,0 gives 0xFF + (0x80 << 8) = 0x80FF.
    EXPECT_EQ(BrushColour(config.backgroundBrush), 0x80FFu);  // orange
    EXPECT_STREQ(config.gameWindowClass, "BrimvaleGameWindow");
    // The script stays loaded for the rest of the run.
    char value[512];
    // 10 is the length of "CASE_NAME=", and the result is the length of the value:
    // "BrimvaleGameWindow" has 18 characters.
    EXPECT_EQ(GetScriptString("CASE_NAME=", 10, value), 18);
}

TEST_F(ConfigurationTest, AbsentSettingsTakeTheirDefaults)
{
    // The second line has no line break either, so it must end with the text itself. The five
    // missing head lines become empty strings.
    ASSERT_NO_FATAL_FAILURE(WriteScript("Title\r\ndata"));  // no settings, and only two head lines
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_STREQ(config.gameTitle, "Title");
    EXPECT_EQ(std::string(config.sourceDir), folder + "data");
    EXPECT_STREQ(config.registryLocation, "");
    EXPECT_STREQ(config.shortcutIcon, "");
    EXPECT_STREQ(config.startMenuFolder, "");
    EXPECT_EQ(config.stretchBitmaps, 0);
    EXPECT_EQ(config.requiredDirectX, MapRequiredDirectX(0));
    EXPECT_EQ(config.showCaption, 0);
    ASSERT_NE(config.backgroundBrush, nullptr);
    // A missing BRUSH= still makes a brush, a black one; only a BRUSH= with nothing after it gives
    // null.
    EXPECT_EQ(BrushColour(config.backgroundBrush), 0u);  // black
    EXPECT_STREQ(config.gameWindowClass, "");
}

TEST_F(ConfigurationTest, SettingsKeepTheirLow8Bits)
{
    // Only the low byte counts: 256 becomes 0, 257 becomes 1, and a red of 300 becomes 300 - 256 =
    // 44.
    ASSERT_NO_FATAL_FAILURE(WriteScript(head + "BMP_STRETCH=256\r\nMOZI_HYOU=257\r\nBRUSH=300,0,0\r\n"));
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_EQ(config.stretchBitmaps, 0);
    EXPECT_EQ(config.showCaption, 1);
    EXPECT_EQ(BrushColour(config.backgroundBrush), 44u);
}

TEST_F(ConfigurationTest, AnEmptyBrushValueMakesNoBrush)
{
    ASSERT_NO_FATAL_FAILURE(WriteScript(head + "BRUSH=\r\n"));
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_EQ(config.backgroundBrush, nullptr);
}

TEST_F(ConfigurationTest, ABrushWithSpacesAndTooFewCommas)
{
    ASSERT_NO_FATAL_FAILURE(WriteScript(head + "BRUSH=10, 20, 30\r\n"));
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_EQ(BrushColour(config.backgroundBrush), RGB(10, 20, 30));
    // TearDown frees only the last brush and script, so those of the first load are released
    // before the second replaces them.
    DeleteObject(config.backgroundBrush);
    FreeSukFile(&script);
    ASSERT_NO_FATAL_FAILURE(WriteScript(head + "BRUSH=10,20\r\n"));
    ASSERT_TRUE(LoadConfiguration());
    // The component that is not given counts as 0.
    EXPECT_EQ(BrushColour(config.backgroundBrush), RGB(10, 20, 0));
}

TEST_F(ConfigurationTest, AMissingScriptFails)
{
    // No script was written, so the load fails and leaves no bytes behind.
    EXPECT_FALSE(LoadConfiguration());
    EXPECT_EQ(script.bytes, nullptr);
}

TEST_F(ConfigurationTest, TheSampleDiscScript)
{
    std::string disc = SampleDiscDir() + "\\";
    ASSERT_TRUE(FileExistsAt(disc + "Install.suk")) << "master the sample disc first (the disc target)";
    // From here on the test reads the disc itself. TearDown goes back to the previous directory
    // and deletes only the temporary folder, so the disc is left as it was.
    ASSERT_TRUE(SetCurrentDirectoryA(disc.c_str()));
    snprintf(config.startDir, sizeof config.startDir, "%s", disc.c_str());
    ASSERT_TRUE(LoadConfiguration());
    EXPECT_STREQ(config.gameTitle, "ブリムベイル");
    EXPECT_EQ(std::string(config.sourceDir), disc + "data");
    EXPECT_STREQ(config.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    EXPECT_STREQ(config.gameFolder, "Brimvale");
    EXPECT_STREQ(config.gameExe, "Brimvale");
    EXPECT_STREQ(config.shortcutName, "ブリムベイル");
    EXPECT_STREQ(config.shortcutIcon, "Brimvale.ico");
    EXPECT_STREQ(config.startMenuFolder, "ブリムベイル");
    EXPECT_STREQ(config.gameWindowClass, "BrimvaleGameWindow");
    EXPECT_EQ(config.stretchBitmaps, 0);
    EXPECT_EQ(config.showCaption, 1);
    EXPECT_EQ(config.requiredDirectX, MapRequiredDirectX(9));
    EXPECT_NE(config.backgroundBrush, nullptr);
    // What the other parts look up exists on the disc.
    char value[512];
    // The value is a path below the source folder. It is streamed into the failure message, so a
    // wrong entry can be read there.
    GetScriptString("OP_MOVE_DIR=", 12, value);
    EXPECT_TRUE(FileExistsAt(std::string(config.sourceDir) + "\\" + value)) << value;
    EXPECT_TRUE(FileExistsAt(std::string(config.sourceDir) + "\\" + config.gameExe + ".exe"));
    EXPECT_TRUE(FileExistsAt(std::string(config.sourceDir) + "\\" + config.shortcutIcon));
    EXPECT_TRUE(FileExistsAt(std::string(config.sourceDir) + "\\Install_1.bmp"));
    // The comparison is strict: equal values, such as two absent settings that both read 0, fail
    // as well.
    EXPECT_GT(GetScriptInt("FULL_KAZU=", 10), GetScriptInt("MINI_KAZU=", 10));
}

}  // namespace
