// The uninstall data file as the install leaves it: its lines, its size and fill, and
// the hidden record files and folder.
#include "install/uninstall_record.h"

#include "config/install_config.h"
#include "install/record_core.h"
#include "common/run_state_core.h"
#include "common/state_folder.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each section is opened and closed by the same marker, and the first test expects both sections
// back in the record, markers included and in this order.
const char keepScript[] =
    "ブリムベイル\r\n<CHAR_FILE>\r\n.bvs\r\n.cfg\r\n<CHAR_FILE>\r\n"
    "<SAVE_DATA>\r\nsave\\slot1.bvs\r\nsave\\slot2.bvs\r\n<SAVE_DATA>\r\n";

// Prepares one install for WriteUninstallRecord: the script, the config paths, the disc's
// uninstaller, the state folder and an install folder that holds only a copy list. A `minimum` of
// 1 makes the record's type line MINI, 0 makes it FULL. The tree at `root` is deleted, so a test
// must pass a folder of its own.
struct RecordSetup {
    RecordSetup(const char *text, const char *root, const char *gameFolder, int32_t minimum = 0)
        : fixture(text, minimum)
    {
        // The fixture member is built before this body runs, so these values replace whatever
        // loading the script put into the same fields.
        snprintf(config.gameTitle, sizeof config.gameTitle, "ブリムベイル");
        snprintf(config.installRoot, sizeof config.installRoot, "%s", root);
        snprintf(config.gameFolder, sizeof config.gameFolder, "%s", gameFolder);
        snprintf(config.programsDir, sizeof config.programsDir, "C:\\Start\\Programs");
        snprintf(config.startMenuFolder, sizeof config.startMenuFolder, "ブリムベイル");
        snprintf(config.desktopDir, sizeof config.desktopDir, "C:\\Desktop");
        snprintf(config.shortcutName, sizeof config.shortcutName, "ブリムベイル");
        snprintf(config.gameWindowClass, sizeof config.gameWindowClass, "BrimvaleGameWindow");
        if (config.registryLocation[0] == '\0')
            snprintf(config.registryLocation, sizeof config.registryLocation, "2SOFTWARE\\RecordTest-InstallDir");
        // The disc's uninstaller, which the record step puts into the state folder.
        snprintf(config.sourceDir, sizeof config.sourceDir, "C:\\rec-disc");
        EXPECT_TRUE(MakeFolders("C:\\rec-disc\\AN"));
        EXPECT_TRUE(WriteFileBytes("C:\\rec-disc\\AN\\uninstall1.exe", "MZ the disc's uninstaller"));
        EXPECT_TRUE(MakeStateFolder().done);
        // An empty game folder leaves `folder` as the root without a trailing backslash, although
        // the record's own folder line then ends in one ("C:\\rec2\\").
        folder = *gameFolder ? std::string(root) + "\\" + gameFolder : std::string(root);
        // Clearing the root first means that a record found later was written by this test and not
        // left by an earlier run.
        DeleteTree(root);
        EXPECT_TRUE(MakeFolders(folder + "\\AN"));
        // The copy list has to be there beforehand, because the first test expects it to be hidden
        // once the record is written.
        EXPECT_TRUE(WriteFileBytes(folder + "\\AN\\CP_Data.suk", DecodeSukBytes("<END>\n\n")));
        // The key list is shared by the whole program; it is emptied here and in the destructor so
        // that one test's keys don't reach another's record.
        registryKeyList.clear();
    }
    ~RecordSetup() { registryKeyList.clear(); }

    // The decoded file; the text is what stands before the zero fill.
    std::string Written(std::string *text)
    {
        bool ok = false;
        // The folder was made as "AN"; Windows ignores case in file names, so "an" opens the same
        // one.
        std::string stored = ReadFileBytes(folder + "\\an\\AN_Data.suk", &ok);
        EXPECT_TRUE(ok);
        // The state folder holds the record as written, both files, and the disc's uninstaller.
        for (const char *name : {"AN_Data.suk", "UN_Data.suk"}) {
            std::string inStateFolder;
            EXPECT_TRUE(ReadStateFile(name, inStateFolder).done) << name;
            EXPECT_EQ(ReadFileBytes(folder + "\\an\\" + name), inStateFolder) << name;
        }
        std::string uninstaller;
        EXPECT_TRUE(ReadStateFile("uninstall1.exe", uninstaller).done);
        EXPECT_EQ("MZ the disc's uninstaller", uninstaller);
        // Without a zero byte, find gives npos and substr returns the whole string, so a record
        // without fill comes back complete as the text.
        std::string decoded = DecodeSukBytes(stored);
        *text = decoded.substr(0, decoded.find('\0'));
        return decoded;
    }
    ScriptFixture fixture;
    std::string folder;
};

TEST(WriteUninstallRecord, WritesTheSixteenLinesInto20047HiddenBytes)
{
    RecordSetup setup(keepScript, "C:\\rec\\ぷるえもなか", "Brimvale", 1);
    // Order matters: "2SOFTWARE\\Puruemonaka" follows a longer key that contains it and is
    // dropped, while "1Software\\A" comes before "1Software\\A\\B" and both stay. Seven keys go in
    // and six come out.
    for (const char *key : {"2SOFTWARE\\Puruemonaka\\Brimvale", "2SOFTWARE\\Puruemonaka", "1Software\\A",
                            "1Software\\A\\B", "1Software\\C", "1Software\\D", "1Software\\E"})
        RememberRegistryKey(key);
    EXPECT_TRUE(WriteUninstallRecord());

    std::string text;
    std::string decoded = setup.Written(&text);
    ASSERT_EQ(decoded.size(), 20047u);
    EXPECT_EQ(decoded.find_first_not_of('\0', text.size()), std::string::npos) << "zeros fill the rest";
    EXPECT_EQ(RecordLines(text),
              (std::vector<std::string>{
                  "ブリムベイル", "C:\\rec\\ぷるえもなか\\Brimvale", "C:\\Start\\Programs\\ブリムベイル",
                  "C:\\Desktop\\ブリムベイル.lnk", "BrimvaleGameWindow", "<REG>",
                  // The shorter key inside an earlier one is left out; the sixth is kept.
                  "2SOFTWARE\\Puruemonaka\\Brimvale", "1Software\\A", "1Software\\A\\B", "1Software\\C",
                  "1Software\\D", "1Software\\E", "<REG>", "<TYPE>", "MINI", "<CHAR_FILE>", ".bvs", ".cfg",
                  "<CHAR_FILE>", "<SAVE_DATA>", "save\\slot1.bvs", "save\\slot2.bvs", "<SAVE_DATA>"}));
    EXPECT_EQ(text.size() % 2, 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");

    for (const std::string &path : {setup.folder + "\\AN\\AN_Data.suk", setup.folder + "\\AN\\CP_Data.suk",
                                    setup.folder + "\\AN"}) {
        DWORD attributes = AttributesOf(path);
        // INVALID_FILE_ATTRIBUTES has every bit set, so for a missing file the hidden check below
        // would pass; this one has to come first.
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << path;
    }
}

TEST(WriteUninstallRecord, EmptyKeyListNoKeepListsAndNoGameFolder)
{
    RecordSetup setup("ブリムベイル\r\n<SAVE_DATA>\r\nsave\\x\r\n<SAVE_DATA>\r\n", "C:\\rec2", "");
    EXPECT_TRUE(WriteUninstallRecord());
    std::string text;
    EXPECT_EQ(setup.Written(&text).size(), 20047u);
    // No keys leaves the two <REG> markers side by side. Without a <CHAR_FILE> section the record
    // stops at a single <CHAR_FILE>, and the script's save entry doesn't appear.
    EXPECT_EQ(RecordLines(text),
              (std::vector<std::string>{"ブリムベイル", "C:\\rec2\\", "C:\\Start\\Programs\\ブリムベイル",
                                        "C:\\Desktop\\ブリムベイル.lnk", "BrimvaleGameWindow", "<REG>",
                                        "<REG>", "<TYPE>", "FULL", "<CHAR_FILE>"}));
    EXPECT_TRUE(FileExistsAt("C:\\rec2\\AN\\AN_Data.suk"));
}

TEST(WriteUninstallRecord, ASecondWriteReplacesTheHiddenFile)
{
    RecordSetup setup(keepScript, "C:\\rec3", "Brimvale");
    EXPECT_TRUE(WriteUninstallRecord());
    // The key is added only after the first write, so finding it below proves that the second
    // write replaced the content.
    RememberRegistryKey("2SOFTWARE\\Later");
    EXPECT_TRUE(WriteUninstallRecord());
    std::string text;
    EXPECT_EQ(setup.Written(&text).size(), 20047u);
    EXPECT_NE(text.find("<REG>\n\n2SOFTWARE\\Later\n\n<REG>"), std::string::npos);
}

TEST(WriteUninstallRecord, ATextLongerThanTheBlockIsWrittenWhole)
{
    std::string script = "<CHAR_FILE>\r\n";
    // Ten entries of 302 characters and ninety of 303 make 30290, well past the 20047-byte block
    // even before line ends.
    for (int i = 0; i < 100; ++i)
        script += "." + std::string(300, 'e') + std::to_string(i) + "\r\n";
    script += "<CHAR_FILE>\r\n";
    RecordSetup setup(script.c_str(), "C:\\rec4", "Brimvale");
    EXPECT_TRUE(WriteUninstallRecord());
    std::string text;
    std::string decoded = setup.Written(&text);
    EXPECT_GT(decoded.size(), 20047u);
    // Equal strings mean that no zero fill follows a text that outgrows the block.
    EXPECT_EQ(decoded, text);
    std::vector<std::string> lines = RecordLines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "<SAVE_DATA>");
    // The last entry stands third from the end, before the closing <CHAR_FILE> and the lone
    // <SAVE_DATA> of a script without save entries, so nothing was cut off.
    EXPECT_EQ(lines[lines.size() - 3], "." + std::string(300, 'e') + "99");
}

}  // namespace
