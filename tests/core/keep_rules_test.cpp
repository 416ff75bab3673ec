// The keep rules over both uninstall modes: which files of the install folder the deletion
// walk leaves, from the script's "<CHAR_FILE>" and "<SAVE_DATA>" sections and the copy list.
#include <gtest/gtest.h>

#include <string>

#include "common/run_state_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"
#include "uninstall/keep_rules_core.h"

namespace {

using std::string;

const char root[] = "C:\\Games\\ぷるえもなか\\Brimvale";

string InRoot(const string &relative) { return string(root) + "\\" + relative; }

// The script's keep lists: .sav covers .save too; "save" names a folder, which covers
// nothing inside it.
const string keepLists =
    "ブリムベイル\r\n<CHAR_FILE>\r\n.sav\r\n.cfg\r\n<CHAR_FILE>\r\n"
    "<SAVE_DATA>\r\nsave\\data01.dat\r\nsave\\slot.sav\r\nsave\r\nセーブ\\表.dat\r\n<SAVE_DATA>\r\n";

// What the installation copied, as the copy engine writes it.
string CopyList()
{
    string list;
    for (const char *file : {"Brimvale.exe", "data\\bgm.dat", "save\\data01.dat", "save\\other.dat",
                             "ソフト\\表.dat", "アイコン.ico", "セーブ\\表.dat"})
        list += InRoot(file) + "\n\n";
    // Lines after the closing line are not part of the list.
    return list + "<END>\n\n" + InRoot("user\\after-end.txt") + "\n\n";
}

struct ModeGuard {
    ModeGuard() : saved(keepSaveData) {}
    ~ModeGuard() { keepSaveData = saved; }
    uint8_t saved;
};

struct Outcome {
    const char *name;
    const char *file;        // below the install folder
    bool keptComplete;       // with "完全に消す"
    bool keptKeepingSaves;   // with "SAVEデータを残して消す"
};

// One row in both modes; the file lies below the install folder (the folder itself for "").
void ExpectOutcome(const Outcome &c)
{
    SCOPED_TRACE(c.name);
    const string path = c.file[0] ? InRoot(c.file) : string(root);
    keepSaveData = 0;
    EXPECT_EQ(ShouldKeepFile(path.c_str(), root), c.keptComplete) << "完全に消す";
    keepSaveData = 1;
    EXPECT_EQ(ShouldKeepFile(path.c_str(), root), c.keptKeepingSaves) << "SAVEデータを残して消す";
}

TEST(ShouldKeepFile, FollowsTheOutcomeTableInBothModes)
{
    const Outcome cases[] = {
        {"save data that was copied", "save\\data01.dat", false, true},
        {"save data with a listed extension", "save\\slot.sav", false, true},
        {"save data in double-byte names", "セーブ\\表.dat", false, true},
        // Keeping the save data keeps what the installation did not copy in the folder of a
        // save line and below it; the line "save" has the install folder as its folder.
        {"a listed extension", "save\\game02.sav", false, true},
        {".sav matches .save", "save\\game02.save", false, true},
        {"extensions ignore case", "save\\GAME02.SaVe", false, true},
        {"a save below a save folder", "save\\backup\\game01.sav", false, true},
        {"a second listed extension", "config.cfg", false, true},
        {"a copied file", "data\\bgm.dat", false, false},
        {"a copied file in other letter case", "DATA\\BGM.DAT", false, false},
        {"the copied program", "brimvale.EXE", false, false},
        {"a copied file under a folder that a save line names", "save\\other.dat", false, false},
        {"a copied file with 0x5C trail bytes", "ソフト\\表.dat", false, false},
        {"never installed: the beginning of an installed path", "data\\bgm", true, true},
        {"never installed: a shorter extension", "data\\bgm.da", true, true},
        {"never installed: the install folder's own name", "", true, true},
        {"never installed: a longer path", "data\\bgm.dat.bak", true, true},
        // ア is 83 41 and ヂ 83 61: their trail bytes are 'A' and 'a', never folded.
        {"a trail byte differing in letter case", "ヂイコン.ico", true, true},
        {"a user's file", "user\\notes.txt", true, true},
        {"a line after the list's end", "user\\after-end.txt", true, true},
        {"a game-made file without a listed extension", "save\\log.txt", true, true},
    };
    ScriptFixture script(keepLists);
    LoadedRecord copied(copyList, CopyList());
    ModeGuard guard;
    for (const Outcome &c : cases)
        ExpectOutcome(c);
}

TEST(ShouldKeepFile, WithoutKeepListsOnlyTheCopyListDeletes)
{
    ScriptFixture script("ブリムベイル\r\nFULL_KAZU=3\r\n");
    LoadedRecord copied(copyList, CopyList());
    ModeGuard guard;
    for (uint8_t mode : {0, 1}) {
        keepSaveData = mode;
        EXPECT_FALSE(ShouldKeepFile(InRoot("save\\data01.dat").c_str(), root));
        EXPECT_TRUE(ShouldKeepFile(InRoot("save\\game02.sav").c_str(), root));
    }
}

TEST(ShouldKeepFile, AnEmptyOrDotCharFileLineMatchesNothing)
{
    // An empty line before the closing tag, or "." alone, would otherwise delete every file
    // with a dot in its name: mods, screenshots, notes.
    ScriptFixture script("<CHAR_FILE>\r\n\r\n.\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave\\data01.dat\r\n<SAVE_DATA>\r\n");
    LoadedRecord copied(copyList, "<END>\n\n");
    ModeGuard guard;
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        keepSaveData = mode;
        EXPECT_TRUE(ShouldKeepFile(InRoot("user\\notes.txt").c_str(), root));
        EXPECT_TRUE(ShouldKeepFile(InRoot("save\\data01.dat").c_str(), root));
        EXPECT_TRUE(ShouldKeepFile(InRoot("save\\data02.dat").c_str(), root));
        EXPECT_TRUE(ShouldKeepFile(InRoot("README").c_str(), root));
    }
}

TEST(ShouldKeepFile, KeepingTheSaveDataKeepsTheSaveFolder)
{
    // The saves the game made beside the listed one, below it, and a listed save written
    // with "/": all stay when the save data is kept; complete deletion takes every save.
    ScriptFixture script("<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave/save01.sav\r\n<SAVE_DATA>\r\n");
    LoadedRecord copied(copyList, InRoot("save\\readme.txt") + "\n\n" + InRoot("other\\x.sav") + "\n\n<END>\n\n");
    ModeGuard guard;
    const Outcome cases[] = {
        {"the listed save, written with a slash", "save\\save01.sav", false, true},
        {"an unlisted save beside it", "save\\save04.sav", false, true},
        {"a quick save", "save\\quick.sav", false, true},
        {"a save below the save folder", "save\\backup\\save01.sav", false, true},
        {"a copied file in the save folder", "save\\readme.txt", false, false},
        {"a copied file elsewhere", "other\\x.sav", false, false},
        {"a save outside the save folder", "other\\y.sav", false, false},
        {"a folder whose name begins like the save folder's", "saves\\z.sav", false, false},
    };
    for (const Outcome &c : cases)
        ExpectOutcome(c);
}

TEST(NormaliseSaveLine, OneFormForEveryWayOfWritingALine)
{
    const struct {
        const char *line, *normal;
    } cases[] = {
        {"save\\save01.sav", "save\\save01.sav"},
        {"save/save01.sav", "save\\save01.sav"},
        {".\\save\\save01.sav", "save\\save01.sav"},
        {"./save/save01.sav", "save\\save01.sav"},
        {"\\save\\save01.sav", "save\\save01.sav"},
        {"save\\\\save01.sav", "save\\save01.sav"},
        {".\\.\\\\save//save01.sav", "save\\save01.sav"},
        {"save\\", "save\\"},
        {".save\\a.sav", ".save\\a.sav"},
        // 表 is 95 5C and ソ 83 5C: their trail bytes are no separators.
        {"表\\ソ.sav", "表\\ソ.sav"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        char out[512];
        ASSERT_TRUE(NormaliseSaveLine(c.line, out, sizeof out));
        EXPECT_STREQ(c.normal, out);
    }
    char small[4];
    EXPECT_FALSE(NormaliseSaveLine("save", small, sizeof small));
    EXPECT_STREQ("", small);
}

TEST(IsCopiedFile, ReadsTheListUpToItsEndOrTheEndOfTheFile)
{
    const struct {
        const char *name;
        string list;
        bool copied;
    } cases[] = {
        {"listed", "C:\\G\\a.dat\n\n<END>\n\n", true},
        {"no closing line: the file's end ends the list", "C:\\G\\x\n\nC:\\G\\a.dat", true},
        {"zero padding ends a line", string("C:\\G\\a.dat\0\0<END>\n\n", 20), true},
        {"after the closing line", "<END>\n\nC:\\G\\a.dat\n\n", false},
        {"a line that begins with the path", "C:\\G\\a.dat2\n\n", false},
        {"a line that the path begins with", "C:\\G\\a.da\n\n", false},
        {"a zero byte inside the line", string("C:\\G\\a\0dat\n\n", 12), false},
        {"an empty list", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedRecord copied(copyList, c.list);
        EXPECT_EQ(IsCopiedFile("C:\\G\\a.dat"), c.copied);
    }
}

TEST(IsCopiedFile, ACutLineNamesNoFile)
{
    // A line of 600 bytes is read as its first 511: the file of exactly those 511 bytes
    // was never installed.
    string longPath = "C:\\" + string(597, 'a');
    LoadedRecord copied(copyList, longPath + "\n\n<END>\n\n");
    EXPECT_FALSE(IsCopiedFile(longPath.substr(0, 511).c_str()));
}

TEST(IsSaveDataFile, JoinsTheLineToTheInstallFolderOnce)
{
    ScriptFixture script("<SAVE_DATA>\r\nsave\\data01.dat\r\n<SAVE_DATA>\r\n");
    EXPECT_TRUE(IsSaveDataFile("D:\\save\\data01.dat", "D:\\"));
    EXPECT_FALSE(IsSaveDataFile("D:\\\\save\\data01.dat", "D:\\"));
    EXPECT_TRUE(IsSaveDataFile("C:\\ソ\\save\\data01.dat", "C:\\ソ"));
    EXPECT_TRUE(IsSaveDataFile("c:\\g\\SAVE\\DATA01.DAT", "C:\\G"));
    EXPECT_FALSE(IsSaveDataFile("C:\\Other\\save\\data01.dat", "C:\\G"));
}

TEST(IsSaveDataFile, ComparesTheLinesInTheirNormalForm)
{
    for (const char *line : {"save/save01.sav", ".\\save\\save01.sav", "\\save\\save01.sav", "save\\\\save01.sav"}) {
        SCOPED_TRACE(line);
        ScriptFixture script(std::string("<SAVE_DATA>\r\n") + line + "\r\n<SAVE_DATA>\r\n");
        EXPECT_TRUE(IsSaveDataFile("C:\\G\\save\\save01.sav", "C:\\G"));
        EXPECT_FALSE(IsSaveDataFile("C:\\G\\save\\save02.sav", "C:\\G"));
    }
}

TEST(IsInSaveDataFolder, TheLinesFolderAndBelow)
{
    ScriptFixture script("<SAVE_DATA>\r\nsave\\slot\\save01.sav\r\n<SAVE_DATA>\r\n");
    EXPECT_TRUE(IsInSaveDataFolder("C:\\G\\save\\slot\\save02.sav", "C:\\G"));
    EXPECT_TRUE(IsInSaveDataFolder("C:\\G\\SAVE\\Slot\\old\\a.sav", "C:\\G"));
    EXPECT_FALSE(IsInSaveDataFolder("C:\\G\\save\\b.sav", "C:\\G"));
    EXPECT_FALSE(IsInSaveDataFolder("C:\\G\\save\\slots\\b.sav", "C:\\G"));
    EXPECT_FALSE(IsInSaveDataFolder("C:\\Other\\save\\slot\\b.sav", "C:\\G"));
    // An install folder at a drive's root.
    EXPECT_TRUE(IsInSaveDataFolder("D:\\save\\slot\\b.sav", "D:\\"));
    // A line without a folder: the install folder itself.
    script.Load("<SAVE_DATA>\r\nsave01.sav\r\n<SAVE_DATA>\r\n");
    EXPECT_TRUE(IsInSaveDataFolder("C:\\G\\x.sav", "C:\\G"));
    EXPECT_FALSE(IsInSaveDataFolder("C:\\Gx\\x.sav", "C:\\G"));
    script.Load("save01.sav\r\n");
    EXPECT_FALSE(IsInSaveDataFolder("C:\\G\\x.sav", "C:\\G"));
}

TEST(IsSaveDataFile, ASectionThatNoTagClosesEndsAtTheScriptsEnd)
{
    ScriptFixture script("<SAVE_DATA>\r\nsave\\data01.dat");
    EXPECT_TRUE(IsSaveDataFile("C:\\G\\save\\data01.dat", "C:\\G"));
    ScriptFixture none("save\\data01.dat\r\n");
    EXPECT_FALSE(IsSaveDataFile("C:\\G\\save\\data01.dat", "C:\\G"));
}

TEST(IsCharFile, TakesThePartFromTheLastDot)
{
    ScriptFixture script("<CHAR_FILE>\r\n.sav\r\n.ＤＡＴ\r\n<CHAR_FILE>\r\n");
    EXPECT_TRUE(IsCharFile("C:\\G\\a.b.sav"));
    EXPECT_FALSE(IsCharFile("C:\\G\\a.sav.b"));
    EXPECT_FALSE(IsCharFile("C:\\G\\sav"));
    EXPECT_FALSE(IsCharFile("C:\\G\\a.sa"));
    EXPECT_TRUE(IsCharFile("C:\\G\\a.ＤＡＴ"));
}

TEST(IsCharFile, DotsInFoldersAreNotTheFilesExtension)
{
    // An install folder with a dot must not turn a file without extension into a listed one.
    ScriptFixture script("<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n");
    EXPECT_FALSE(IsCharFile("C:\\Games.save\\Brimvale\\readme"));
    EXPECT_TRUE(IsCharFile("C:\\Games.save\\Brimvale\\slot.sav"));
    script.Load("<CHAR_FILE>\r\n\r\n.\r\n<CHAR_FILE>\r\n");  // no extension: nothing matches
    EXPECT_FALSE(IsCharFile("C:\\Games.old\\Brimvale\\readme"));
    EXPECT_FALSE(IsCharFile("C:\\Games.old\\Brimvale\\read.me"));
}

}  // namespace
