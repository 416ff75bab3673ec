#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/suk_core.h"
#include "install/record_core.h"
#include "uninstall/recorded_setup_core.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"

namespace {

using Keys = std::vector<std::string>;

// Containment counts in one direction: a new key found inside an earlier entry is dropped, but a
// longer key that contains an entry is added after it. The leading digit takes part in the
// comparison, so 2SOFTWARE\X and 1SOFTWARE\X both stay. The empty text arrives while the list is
// still empty, so an earlier entry cannot be what drops it.
TEST(RememberRegistryKey, KeepsKeysThatNoEntryContainsInFirstSeenOrder)
{
    const struct {
        const char *name;
        Keys remembered, list;
    } cases[] = {
        {"contained in an earlier entry", {"2SOFTWARE\\A\\B", "2SOFTWARE\\A"}, {"2SOFTWARE\\A\\B"}},
        {"containing an earlier entry", {"2SOFTWARE\\A", "2SOFTWARE\\A\\B"},
         {"2SOFTWARE\\A", "2SOFTWARE\\A\\B"}},
        {"the same key twice", {"1Software\\X", "1Software\\X"}, {"1Software\\X"}},
        {"another root", {"2SOFTWARE\\X", "1SOFTWARE\\X"}, {"2SOFTWARE\\X", "1SOFTWARE\\X"}},
        {"a sixth and seventh key",
         {"2K1", "2K2", "2K3", "2K4", "2K5", "2K6", "2K7", "2K3"},
         {"2K1", "2K2", "2K3", "2K4", "2K5", "2K6", "2K7"}},
        {"the empty text", {"", "2A"}, {"2A"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared state that outlives a case; keys left from the case before would
        // swallow or precede the new ones.
        registryKeyList.clear();
        for (const std::string &key : c.remembered)
            RememberRegistryKey(key.c_str());
        EXPECT_EQ(registryKeyList, c.list);
    }
    registryKeyList.clear();
}

// Lines two to four are joined from two inputs each: install root and game folder, programs folder
// and Start-menu folder, desktop folder and link name, the last with ".lnk" added.
const char headLines[] =
    "ブリムベイル\n\n"
    "C:\\Program Files\\ぷるえもなか\\Brimvale\n\n"
    "C:\\Start\\Programs\\ブリムベイル\n\n"
    "C:\\Desktop\\ブリムベイル.lnk\n\n"
    "BrimvaleGameWindow\n\n";

TEST(UninstallRecordText, HoldsTheSixteenLinesInOrder)
{
    ScriptFixture fixture("title\r\n<CHAR_FILE>\r\n.sav\r\n.cfg\r\n<CHAR_FILE>\r\n"
                          "<SAVE_DATA>\r\nsave\\data01.dat\r\n<SAVE_DATA>\r\n");
    Keys keys = {"2SOFTWARE\\Puruemonaka\\Brimvale", "1Software\\Brimvale"};
    EXPECT_EQ(BuildUninstallRecordText(SampleRecordInputs(&keys)),
              std::string(headLines) +
                  "<REG>\n\n2SOFTWARE\\Puruemonaka\\Brimvale\n\n1Software\\Brimvale\n\n<REG>\n\n"
                  "<TYPE>\n\nFULL\n\n"
                  "<CHAR_FILE>\n\n.sav\n\n.cfg\n\n<CHAR_FILE>\n\n"
                  "<SAVE_DATA>\n\nsave\\data01.dat\n\n<SAVE_DATA>\n\n");
}

// Without a <CHAR_FILE> section the record stops after one lone tag and the save list is not
// written at all. A section left open runs to the script's end: for ".sav", "<SAVE_DATA>", ".x"
// the extension list takes in all three lines, and the save section then repeats ".x".
TEST(UninstallRecordText, FollowsTheScriptAndTheSettings)
{
    const std::string tail = "<TYPE>\n\nMINI\n\n";
    const struct {
        const char *name;
        std::string script;
        std::string endsWith;
    } cases[] = {
        {"no <CHAR_FILE> section", "title\r\n<SAVE_DATA>\r\nx\r\n<SAVE_DATA>\r\n",
         tail + "<CHAR_FILE>\n\n"},
        {"no <SAVE_DATA> section", "<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n",
         tail + "<CHAR_FILE>\n\n.sav\n\n<CHAR_FILE>\n\n<SAVE_DATA>\n\n"},
        {"empty sections", "<CHAR_FILE>\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\n<SAVE_DATA>",
         tail + "<CHAR_FILE>\n\n<CHAR_FILE>\n\n<SAVE_DATA>\n\n<SAVE_DATA>\n\n"},
        {"sections that the script's end closes", "<CHAR_FILE>\r\n.sav\r\n<SAVE_DATA>\r\n.x",
         tail + "<CHAR_FILE>\n\n.sav\n\n<SAVE_DATA>\n\n.x\n\n<CHAR_FILE>\n\n<SAVE_DATA>\n\n.x\n\n<SAVE_DATA>\n\n"},
        {"a tag at the very end", "<CHAR_FILE>", tail + "<CHAR_FILE>\n\n<CHAR_FILE>\n\n<SAVE_DATA>\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture fixture(c.script);
        Keys none;
        RecordInputs inputs = SampleRecordInputs(&none);
        inputs.minimumInstall = true;
        std::string text = BuildUninstallRecordText(inputs);
        // Stops here if the text is too short, since the subtraction below would wrap around and
        // substr would throw.
        ASSERT_GE(text.size(), c.endsWith.size());
        EXPECT_EQ(text.substr(text.size() - c.endsWith.size()), c.endsWith);
        EXPECT_NE(text.find("<REG>\n\n<REG>\n\n<TYPE>"), std::string::npos)
            << "an empty key list leaves an empty <REG> section";
    }
}

TEST(UninstallRecordText, WithoutAGameFolderTheInstallRootEndsInABackslash)
{
    ScriptFixture fixture("");
    Keys none;
    RecordInputs inputs = SampleRecordInputs(&none);
    inputs.gameFolder = "";
    std::string text = BuildUninstallRecordText(inputs);
    // The SukFile borrows the string's buffer, so text must not be resized or destroyed while file
    // is being read.
    SukFile file = {reinterpret_cast<unsigned char *>(&text[0]), static_cast<uint32_t>(text.size())};
    int32_t position = 0;
    char line[recordLineSize];
    int32_t length = 0;
    // The first read takes the title and is overwritten; the second leaves the install folder in
    // line.
    ReadRecordLine(file, position, line, length);
    ReadRecordLine(file, position, line, length);
    EXPECT_STREQ(line, "C:\\Program Files\\ぷるえもなか\\");
}

TEST(UninstallRecordText, WithoutTheShellsFoldersTheRecordStillReadsAndNamesNoFolder)
{
    // A shell folder the platform could not name is empty: no link was made, and the record
    // must still be read by the uninstall, with no Start-menu or desktop folder to act on.
    ScriptFixture fixture("");
    Keys none;
    RecordInputs inputs = SampleRecordInputs(&none);
    inputs.programsDir = "";
    inputs.desktopDir = "";
    std::string text = BuildUninstallRecordText(inputs);
    SukFile file = {reinterpret_cast<unsigned char *>(&text[0]), static_cast<uint32_t>(text.size())};
    RecordedPlaces places;
    ASSERT_TRUE(ReadRecordedPlaces(file, places)) << text;
    EXPECT_STREQ("", places.programsDir);
    EXPECT_STREQ("", places.desktopDir);
    EXPECT_STREQ(inputs.shortcutName, places.shortcutName);
    char links[512], maker[512], link[512];
    EXPECT_FALSE(FormatStartMenuFolders(places.programsDir, places.startMenuFolder, links, maker, sizeof links));
    EXPECT_FALSE(FormatDesktopLink(link, sizeof link, places.desktopDir, places.shortcutName));
}

// The install line has 3 + 500 + 1 + 300 = 804 bytes, more than the 511 a record reader keeps. The
// writer has no such limit, and the line feeds on both sides of the searched text show that
// nothing was cut.
TEST(UninstallRecordText, LongLinesAreWrittenWhole)
{
    ScriptFixture fixture("");
    Keys none;
    const std::string root = "C:\\" + std::string(500, 'r');
    const std::string folder(300, 'g');
    RecordInputs inputs = SampleRecordInputs(&none);
    inputs.installRoot = root.c_str();
    inputs.gameFolder = folder.c_str();
    std::string text = BuildUninstallRecordText(inputs);
    EXPECT_NE(text.find("\n\n" + root + "\\" + folder + "\n\n"), std::string::npos);
}

TEST(UninstallRecordFile, Is20047BytesWithTheZerosStoredAsFF)
{
    const std::string text = "ブリムベイル\n\n<REG>\n\n";
    std::string bytes = EncodeUninstallRecord(text);
    ASSERT_EQ(bytes.size(), 20047u);
    std::string decoded = bytes;
    // EncodeSukText also undoes the encoding, which turns the stored FF bytes of the padding back
    // into zeros.
    EncodeSukText(&decoded[0], decoded.size());
    EXPECT_EQ(decoded.substr(0, text.size()), text);
    EXPECT_EQ(decoded.find_first_not_of('\0', text.size()), std::string::npos);
    EXPECT_EQ(bytes.find_first_not_of('\xFF', text.size()), std::string::npos);
}

TEST(UninstallRecordFile, ATextThatFillsOrPassesTheSizeIsKeptWhole)
{
    // 20047 is a minimum, not a limit: the first size needs no padding, the others pass it by one
    // byte and by far.
    for (size_t size : {size_t{20047}, size_t{20048}, size_t{30000}}) {
        const std::string text(size, 'k');
        std::string bytes = EncodeUninstallRecord(text);
        ASSERT_EQ(bytes.size(), size);
        EncodeSukText(&bytes[0], bytes.size());
        EXPECT_EQ(bytes, text);
    }
}

}  // namespace
