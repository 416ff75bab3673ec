// What the installed uninstaller takes from the record: the name of its entry in the
// system's list of programs, the places of the uninstall data's first lines, its data file,
// and the setup script made of them, on which the keep rules answer as on the disc's script.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "common/places_core.h"
#include "install/record_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"
#include "uninstall/keep_rules_core.h"
#include "uninstall/recorded_setup_core.h"
#include "common/recorded_removals_core.h"

namespace {

// The name becomes a single key below Uninstall, and a registry key name can neither hold a
// backslash nor exceed 255 characters. Each backslash is therefore written as %5C, and the limit
// applies to the written form: 252 + 3 = 255 bytes still fit, 253 + 3 = 256 do not.
TEST(UninstallEntryName, IsTheLocationWithItsBackslashesAndPercentSignsWritten)
{
    const std::string longest = "2" + std::string(254, 'k');
    const struct {
        std::string location;
        bool made;
        std::string name;
    } cases[] = {
        {"2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir", true, "2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir"},
        // 表 and ソ end in the byte of a backslash: they stay whole.
        {"2SOFTWARE\\表\\ソ-Dir", true, "2SOFTWARE%5C表%5Cソ-Dir"},
        // "%" is written too, so that no two locations share a name.
        {"2A%5CB-v", true, "2A%255CB-v"},
        {"2A\\B-v", true, "2A%5CB-v"},
        {"", false, ""},
        {longest, true, longest},
        {longest + "k", false, ""},
        // Each backslash takes three bytes of the 255.
        {std::string(252, 'k') + "\\", true, std::string(252, 'k') + "%5C"},
        {std::string(253, 'k') + "\\", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        char name[256];
        // Filled beforehand so that a refused location shows whether the function really empties
        // the buffer or just leaves it alone.
        memset(name, 'x', sizeof name);
        EXPECT_EQ(c.made, FormatUninstallEntryName(name, sizeof name, c.location.c_str()));
        EXPECT_EQ(c.name, name);
    }
    char key[512];
    ASSERT_TRUE(FormatUninstallEntryKey(key, sizeof key, "2SOFTWARE\\P-Dir"));
    EXPECT_STREQ("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CP-Dir", key);
    // A location that gives no name must give no key either; the bare prefix would address the
    // list of all programs instead of one entry.
    EXPECT_FALSE(FormatUninstallEntryKey(key, sizeof key, ""));
    EXPECT_STREQ("", key);
}

// The name read back gives the location it was made of; a "%" sequence the name never holds
// gives none.
TEST(UninstallEntryName, IsReadBackIntoItsLocation)
{
    for (const std::string location : {"2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir", "2SOFTWARE\\表\\ソ-Dir",
                                       "2A%5CB-v", "2%25\\%-v",
                                       // a malformed pair: a lead byte, then "%", is one character
                                       "2A\xeb%5CB-v", "2\x81%25\\-v"}) {
        SCOPED_TRACE(location);
        char name[256];
        // Encoder and decoder have to step over two-byte characters alike. In "2A\xeb%5CB-v" the
        // byte eb and the "%" form one character, so the encoder leaves that "%" as it is, and a
        // decoder going byte by byte would turn the %5C there into a backslash.
        ASSERT_TRUE(FormatUninstallEntryName(name, sizeof name, location.c_str()));
        char decoded[512];
        EXPECT_TRUE(DecodeUninstallEntryName(name, decoded, sizeof decoded));
        EXPECT_EQ(location, decoded);
    }
    // Only the two sequences the encoder writes, %5C and %25, are accepted. %41 would be an "A" in
    // general percent encoding but is refused here, as are sequences that the end of the name cuts
    // short.
    for (const char *name : {"", "2A%5", "2A%41B", "2A%"}) {
        SCOPED_TRACE(name);
        char decoded[16];
        memset(decoded, 'x', sizeof decoded);
        EXPECT_FALSE(DecodeUninstallEntryName(name, decoded, sizeof decoded));
        EXPECT_STREQ("", decoded);
    }
    // The decoded text 2A\B has 4 bytes and needs a fifth for its terminator.
    char small[4];
    EXPECT_FALSE(DecodeUninstallEntryName("2A%5CB", small, sizeof small)) << "a location that does not fit";
    EXPECT_STREQ("", small);
}

// A record as the installation writes it, for the inputs.
std::string RecordOf(const char *installRoot, const char *gameFolder, const char *startMenuFolder,
                     const char *shortcutName, const std::string &keepLists)
{
    // The keep lists are not part of RecordInputs; the builder takes them from the loaded script.
    // This fixture replaces the script for the length of the call, so call it before setting up
    // the script that a test wants to use.
    ScriptFixture fixture(keepLists);
    RecordInputs inputs = SampleRecordInputs();
    inputs.installRoot = installRoot;
    inputs.gameFolder = gameFolder;
    inputs.startMenuFolder = startMenuFolder;
    inputs.desktopDir = "C:\\表\\Desktop";
    inputs.shortcutName = shortcutName;
    return BuildUninstallRecordText(inputs);
}

// Folder and name are separated again at the last backslash of each line. A missing game folder
// works because the line then ends in a backslash. ソフト and ソ test the search itself: a bytewise
// one would split inside their first character. Of a link name only the ending added by the writer
// may go, so Brim.vale.lnk, stored as Brim.vale.lnk.lnk, keeps its own.
TEST(RecordedPlaces, AreReadBackAsTheInstallationWroteThem)
{
    const struct {
        const char *name;
        const char *gameFolder;
        const char *startMenuFolder;
        const char *shortcutName;
    } cases[] = {
        {"everything named", "Brimvale", "ブリムベイル", "ブリムベイル"},
        {"no game folder", "", "ブリムベイル", "ブリムベイル"},
        {"no Start-menu folder of its own", "ソフト", "", "ソ"},
        {"a link name with dots", "Brimvale", "x", "Brim.vale.lnk"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The zeros stand for the padding of a stored record, which must not disturb the reading
        // of the lines in front of it.
        LoadedRecord record(uninstallData, RecordOf("C:\\P\\ぷるえもなか", c.gameFolder, c.startMenuFolder,
                                                    c.shortcutName, "") +
                                               std::string(100, '\0'));
        RecordedPlaces places;
        ASSERT_TRUE(ReadRecordedPlaces(uninstallData, places));
        EXPECT_STREQ("ブリムベイル", places.gameTitle);
        EXPECT_STREQ(c.gameFolder, places.gameFolder);
        EXPECT_STREQ("C:\\Start\\Programs", places.programsDir);
        EXPECT_STREQ(c.startMenuFolder, places.startMenuFolder);
        EXPECT_STREQ("C:\\表\\Desktop", places.desktopDir);
        EXPECT_STREQ(c.shortcutName, places.shortcutName);
        EXPECT_STREQ("BrimvaleGameWindow", places.gameWindowClass);
    }
}

// Each text departs from the good one in a single respect, and any such fault refuses the whole
// record. The text with the zero byte needs its explicit length, since the literal would otherwise
// end at that byte; 32 bytes reach up to and including the W, so all five lines are there.
TEST(RecordedPlaces, ARecordWithoutItsPlacesGivesNone)
{
    const std::string good = "T\n\nC:\\G\\B\n\nC:\\S\\M\n\nC:\\D\\L.lnk\n\nW\n\n";
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        {"four lines", "T\n\nC:\\G\\B\n\nC:\\S\\M\n\nC:\\D\\L.lnk\n\n"},
        {"an install folder without a backslash", "T\n\nC:\n\nC:\\S\\M\n\nC:\\D\\L.lnk\n\nW\n\n"},
        {"a desktop link that is no link", "T\n\nC:\\G\\B\n\nC:\\S\\M\n\nC:\\D\\L.txt\n\nW\n\n"},
        {"a zero byte in a line", std::string("T\n\nC:\\G\\B\n\nC:\\S\0M\n\nC:\\D\\L.lnk\n\nW\n\n", 32)},
        {"a line over 511 bytes", "T\n\nC:\\G\\B\n\nC:\\S\\" + std::string(600, 'm') + "\n\nC:\\D\\L.lnk\n\nW\n\n"},
    };
    // Shared by all reads on purpose: the good record fills it first, so the empty strings
    // expected after a refused one show that the old places are cleared and cannot be used by
    // mistake.
    RecordedPlaces places;
    {
        LoadedRecord record(uninstallData, good);
        ASSERT_TRUE(ReadRecordedPlaces(uninstallData, places)) << "the contrast";
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedRecord record(uninstallData, c.text);
        EXPECT_FALSE(ReadRecordedPlaces(uninstallData, places));
        EXPECT_STREQ("", places.gameTitle);
        EXPECT_STREQ("", places.desktopDir);
    }
}

// Both registry sections are written with their two tags even if the script has none, and a
// section left open is closed, so a last line without a line end gets one: 2S\K-V=1 is followed by
// \r\n and the tag. The save list is added only if the script lacks an extension list, the case in
// which the record drops it.
TEST(UninstallerData, HoldsTheLocationAndBothRegistrySectionsAsScriptLines)
{
    const struct {
        const char *name;
        const char *script;
        const char *data;
    } cases[] = {
        {"both sections",
         "<REG_F>\r\n2SOFTWARE\\P-Dir=%Dir\r\n<REG_F>\r\n<REG_M>\r\n2SOFTWARE\\P-Dir=%Dir\r\n1Software\\P-S=1\r\n<REG_M>\r\n",
         "INSTALL_KEY=2SOFTWARE\\P-Dir\r\n<REG_F>\r\n2SOFTWARE\\P-Dir=%Dir\r\n<REG_F>\r\n"
         "<REG_M>\r\n2SOFTWARE\\P-Dir=%Dir\r\n1Software\\P-S=1\r\n<REG_M>\r\n"},
        {"no sections", "title\r\n", "INSTALL_KEY=2SOFTWARE\\P-Dir\r\n<REG_F>\r\n<REG_F>\r\n<REG_M>\r\n<REG_M>\r\n"},
        {"a section the script's end closes", "<REG_M>\r\n2S\\K-V=1",
         "INSTALL_KEY=2SOFTWARE\\P-Dir\r\n<REG_F>\r\n<REG_F>\r\n<REG_M>\r\n2S\\K-V=1\r\n<REG_M>\r\n"},
        // The uninstall data of such a script cannot hold its save list.
        {"a save list without an extension list", "<SAVE_DATA>\r\nsave\\a.sav\r\n<SAVE_DATA>\r\n",
         "INSTALL_KEY=2SOFTWARE\\P-Dir\r\n<REG_F>\r\n<REG_F>\r\n<REG_M>\r\n<REG_M>\r\n"
         "<SAVE_DATA>\r\nsave\\a.sav\r\n<SAVE_DATA>\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture fixture(c.script);
        EXPECT_EQ(c.data, BuildUninstallerDataText("2SOFTWARE\\P-Dir"));
    }
}

// Without its uninstall data the installed uninstaller still finds the install-path value's
// location in its own data.
TEST(UninstallerData, GivesBackTheLocation)
{
    // Has to be loaded before the table below, whose first row already builds the data text from
    // this script.
    ScriptFixture fixture("<REG_F>\r\n2SOFTWARE\\P-Dir=%Dir\r\n<REG_F>\r\n");
    const struct {
        const char *name;
        std::string data;
        const char *location;
    } cases[] = {
        {"as the installation writes it", BuildUninstallerDataText("2SOFTWARE\\表\\P-Dir"), "2SOFTWARE\\表\\P-Dir"},
        {"on a later line", "<REG_F>\r\n<REG_F>\r\nINSTALL_KEY=2S\\K-V\r\n", "2S\\K-V"},
        {"at the data's end", "INSTALL_KEY=2S\\K-V", "2S\\K-V"},
        {"inside a line", "X INSTALL_KEY=2S\\K-V\r\n", nullptr},
        {"empty", "INSTALL_KEY=\r\n", nullptr},
        {"none", "<REG_F>\r\n<REG_F>\r\n", nullptr},
        {"a zero byte in it", std::string("INSTALL_KEY=2S\0K-V\r\n", 20), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // uninstallData serves only as a file to read from here; it holds the uninstaller's own
        // data, not the record.
        LoadedRecord data(uninstallData, c.data);
        char location[512];
        // The key counts only at the start of a line, on whichever line that is. An empty value or
        // one with a zero byte is refused, and location then has to be the empty text.
        EXPECT_EQ(c.location != nullptr, ReadRecordedInstallKey(uninstallData, location, sizeof location));
        EXPECT_STREQ(c.location ? c.location : "", location);
    }
}

// The script is put together from three sources: the keep lists from the record, the two counts
// from the copy list and the remaining lines from the data file, unchanged. The record's line-feed
// pairs become \r\n, as in a script, and its zero padding must not get through.
TEST(RecordedScript, CountsTheCopiedFilesAndCarriesTheDataAndTheKeepLists)
{
    LoadedRecord list(copyList, "C:\\G\\a.dat\n\nC:\\G\\b.dat\n\nC:\\G\\save\\c.sav\n\n<END>\n\n");
    LoadedRecord record(uninstallData,
                        RecordOf("C:\\P", "G", "M", "L", "<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n"
                                                         "<SAVE_DATA>\r\nsave\\c.sav\r\n<SAVE_DATA>\r\n") +
                            std::string(64, '\0'));
    SukFile data = {nullptr, 0};
    LoadedRecord dataFile(data, "INSTALL_KEY=2S\\P-Dir\r\n<REG_F>\r\n<REG_F>\r\n<REG_M>\r\n<REG_M>\r\n");
    // The copy list names three files before <END>, and that one number is given for both the full
    // and the minimum install.
    EXPECT_EQ("<SAVE_DATA>\r\nsave\\c.sav\r\n<SAVE_DATA>\r\n<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n"
              "FULL_KAZU=3\r\nMINI_KAZU=3\r\n"
              "INSTALL_KEY=2S\\P-Dir\r\n<REG_F>\r\n<REG_F>\r\n<REG_M>\r\n<REG_M>\r\n",
              BuildRecordedScript(data, uninstallData, copyList));
    EXPECT_EQ(3, CountCopyListLines(copyList));
    // Loads over the list above: the constructor frees the old block first. Both objects later
    // free the same file, which relies on FreeSukFile leaving it empty.
    LoadedRecord empty(copyList, "<END>\n\n");
    EXPECT_EQ(0, CountCopyListLines(copyList));
}

// The keep rules answer on the script made from the record as on the disc's script.
TEST(RecordedScript, TheKeepRulesAnswerAsOnTheDiscsScript)
{
    // The second script is the one whose save list can only arrive by way of the data file, as its
    // record ends in a lone <CHAR_FILE> tag. The nested sections and the unclosed ones check that
    // tags found inside a list still give the same answers after the round trip.
    const std::vector<std::string> scripts = {
        "<CHAR_FILE>\r\n.sav\r\n.cfg\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave\\save01.sav\r\n./opt//keys.cfg\r\n<SAVE_DATA>\r\n",
        "<SAVE_DATA>\r\nsave\\save01.sav\r\n<SAVE_DATA>\r\n",  // no extension list
        "<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n",             // no save list
        "<CHAR_FILE>\r\n\r\n.\r\n<CHAR_FILE>\r\n",            // lines that match nothing
        "<CHAR_FILE>\r\n.sav\r\n<SAVE_DATA>\r\nsave\\save01.sav",  // sections the end closes
        "<SAVE_DATA>\r\n<CHAR_FILE>\r\n.cfg\r\n<CHAR_FILE>\r\nsave\\x\r\n<SAVE_DATA>\r\n",  // one inside the other
        "",
    };
    const char *root = "C:\\P\\G";
    // save09.sav is not listed but lies beside the listed save01.sav, and save.old merely begins
    // like the save folder. opt\keys.cfg meets the list line written as ./opt//keys.cfg.
    const char *paths[] = {"C:\\P\\G\\save\\save01.sav", "C:\\P\\G\\save\\save09.sav", "C:\\P\\G\\opt\\keys.cfg",
                           "C:\\P\\G\\config.cfg",       "C:\\P\\G\\readme.txt",       "C:\\P\\G\\save.old\\x"};
    // The copy list feeds just the two count lines, so an empty one is enough for the keep rules.
    LoadedRecord list(copyList, "<END>\n\n");
    for (const std::string &disc : scripts) {
        SCOPED_TRACE(disc);
        std::vector<int> onDisc;
        std::string dataText;
        {
            // This block ends the disc's script before the rebuilt one is loaded, so that the
            // second round cannot be answered from the disc. The data text has to be built inside
            // it, while the disc's script is still loaded.
            ScriptFixture fixture(disc);
            // Packs the three yes-or-no answers into one number: 6 is 4 + 2 and can only mean that
            // the first two rules said yes and the third said no.
            for (const char *path : paths)
                onDisc.push_back(IsCharFile(path) * 4 + IsSaveDataFile(path, root) * 2 +
                                 IsInSaveDataFolder(path, root));
            dataText = BuildUninstallerDataText("2S\\P-Dir");
        }
        SukFile data = {nullptr, 0};
        LoadedRecord dataFile(data, dataText);
        // RecordOf loads the disc's script once more for itself and lets it go before it returns,
        // so it has to run before the fixture below.
        LoadedRecord record(uninstallData, RecordOf("C:\\P", "G", "M", "L", disc) + std::string(32, '\0'));
        // From here on the rules see only what the uninstaller could know: its data file, the
        // record and the copy list.
        ScriptFixture fixture(BuildRecordedScript(data, uninstallData, copyList));
        for (size_t i = 0; i < sizeof paths / sizeof paths[0]; ++i) {
            EXPECT_EQ(onDisc[i], IsCharFile(paths[i]) * 4 + IsSaveDataFile(paths[i], root) * 2 +
                                     IsInSaveDataFolder(paths[i], root))
                << paths[i];
        }
    }
}

}  // namespace
