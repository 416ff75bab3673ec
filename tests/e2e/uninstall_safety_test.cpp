// What the uninstall's deletion walk leaves alone, on the real Install.exe after a real
// installation of a disc of the test's own: what a directory link in the install folder
// leads to, another installation in the maker folder beside a game without a folder of its
// own, the save folder in the keep mode, the user's files under empty or "." extension
// lines; and the bitmap rounds of the install, which never replace or take a file that was
// there. Each case installs in a prefix of its own.
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/links.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using std::set;
using std::string;

// The paths of the copy list that the installation wrote.
set<string> CopyListOf(const string &folder)
{
    std::vector<string> lines = RecordLines(DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk")));
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ("<END>", lines.empty() ? "" : lines.back());
    if (!lines.empty())
        lines.pop_back();
    return set<string>(lines.begin(), lines.end());
}

// --- A directory link in the install folder ----------------------------------------------

// The user moved the installed music folder elsewhere and left a directory link in its
// place; beside the moved file the place holds an old save, notes and folders of the
// user's. The copy list still names the moved file's path through the link.
void ExpectLinkedFolderSurvives(UninstallMode mode)
{
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    ASSERT_EQ(1u, CopyListOf(folder).count(folder + "\\sub\\bgm.dat"));
    const string outside = "C:\\Archive\\Brimvale music";
    const FileTable moved = {{"bgm.dat", ReadFileBytes(folder + "\\sub\\bgm.dat")},
                             {"old01.sav", "an old save of the user's"},
                             {"notes.txt", "the user's notes"},
                             {"deep\\keys.cfg", "the user's settings"}};
    ASSERT_TRUE(PutFiles(outside, moved));
    ASSERT_TRUE(MakeFolders(outside + "\\empty"));
    ASSERT_TRUE(DeleteTree(folder + "\\sub"));
    ASSERT_TRUE(MakeDirectoryLink(folder + "\\sub", outside));
    ASSERT_EQ(0x410u, AttributesOf(folder + "\\sub") & 0x410u) << "a directory that is a reparse point";
    ASSERT_EQ(moved, FilesWithBytes(folder + "\\sub")) << "the link leads to the moved folder";

    ASSERT_TRUE(UninstallWithMode(mode));

    EXPECT_EQ(moved, FilesWithBytes(outside)) << "what the link leads to stays, the listed bgm.dat with it";
    EXPECT_EQ((set<string>{"deep", "empty"}), FoldersBelow(outside));
    EXPECT_EQ(0x410u, AttributesOf(folder + "\\sub") & 0x410u) << "the link itself stays";
    EXPECT_EQ(set<string>{"sub"}, FoldersBelow(folder)) << "the installation's own folders are gone";
    EXPECT_EQ(Prefixed("sub", moved), FilesWithBytes(folder)) << "the installation's own files are gone";
    EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"));
    EXPECT_TRUE(RemoveDirectoryLink(folder + "\\sub"));
}

TEST(UninstallSafety, DeletingCompletelyLeavesWhatADirectoryLinkLeadsTo)
{
    ExpectLinkedFolderSurvives(deleteCompletely);
}

TEST(UninstallSafety, KeepingTheSaveDataLeavesWhatADirectoryLinkLeadsTo)
{
    ExpectLinkedFolderSurvives(keepSaveData);
}

// --- Another installation in the maker folder --------------------------------------------

TEST(UninstallSafety, AGameWithoutAFolderOfItsOwnLeavesTheOtherInstallationsBesideIt)
{
    // Two other games of the maker live in the maker folder, each in its folder with its
    // record (one with the record folder as the install writes it, one as the record's paths
    // spell it), its saves and an empty folder.
    const string maker = defaultMakerFolder;
    const FileTable others = {
        {"Other\\AN\\AN_Data.suk", "another game's uninstall data"},
        {"Other\\Other.exe", "another game"},
        {"Other\\save\\slot01.sav", "a save of the other game"},
        {"Other\\config.cfg", "the other game's settings"},
        {"Another\\an\\CP_Data.suk", "another game's copy list"},
        {"Another\\Another.exe", "a third game"},
        {"Another\\save\\slot01.sav", "a save of the third game"},
    };
    ASSERT_TRUE(PutFiles(maker, others));
    ASSERT_TRUE(MakeFolders(maker + "\\Other\\empty"));
    ASSERT_TRUE(MakeFolders(maker + "\\Another\\empty"));
    const set<string> otherFolders = {"Other",   "Other\\AN",   "Other\\save",   "Other\\empty",
                                      "Another", "Another\\an", "Another\\save", "Another\\empty"};

    OwnDisc disc;
    disc.script.gameFolder = "";
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    ASSERT_EQ(maker, OwnInstallFolder(disc.script));
    ASSERT_TRUE(FileExistsAt(maker + "\\Brimvale.exe")) << "installed straight into the maker folder";
    ASSERT_TRUE(FileExistsAt(maker + "\\AN\\AN_Data.suk"));

    ASSERT_TRUE(UninstallWithMode(deleteCompletely));

    EXPECT_EQ(others, FilesWithBytes(maker)) << "only the other installations' files are left";
    EXPECT_EQ(otherFolders, FoldersBelow(maker));
    EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"));
}

// --- The keep rules -----------------------------------------------------------------------

// Files that the game and the user made after the installation.
const FileTable laterFiles = {
    {"save\\save01.sav", "listed, written with a slash in the script"},
    {"save\\save07.sav", "a save the script does not list"},
    {"save\\system.cfg", "the game's settings beside the saves"},
    {"save\\auto\\quick.sav", "a save below the save folder"},
    {"save\\メモ.txt", "the user's note in the save folder"},
    {"options\\keys.cfg", "listed as .\\options\\\\keys.cfg"},
    {"options\\mouse.cfg", "unlisted, beside a listed one"},
    {"表\\slot01.sav", "listed as 表/slot01.sav: a folder whose name ends in the byte 5C"},
    {"表\\slot02.sav", "unlisted, in that folder"},
    {"save2\\slot.sav", "a folder whose name only begins with the save folder's"},
    {"old.sav", "a save outside every save folder"},
    {"notes.txt", "the user's own"},
};

struct KeepCase {
    const char *name;
    UninstallMode mode;
    set<string> left;         // of laterFiles
    set<string> leftFolders;  // below the install folder
};

void ExpectLeft(const KeepCase &c)
{
    SCOPED_TRACE(c.name);
    OwnDisc disc;
    disc.script.saveData = "save/save01.sav\n.\\options\\\\keys.cfg\n表/slot01.sav\n";
    disc.data["save\\default.sav"] = "the disc's own first save";
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    ASSERT_TRUE(FileExistsAt(folder + "\\save\\default.sav"));
    ASSERT_TRUE(PutFiles(folder, laterFiles));

    ASSERT_TRUE(UninstallWithMode(c.mode));

    FileTable expected;
    for (const string &path : c.left)
        expected[path] = laterFiles.at(path);
    EXPECT_EQ(expected, FilesWithBytes(folder)) << "the copied files go, save\\default.sav with them";
    EXPECT_EQ(c.leftFolders, FoldersBelow(folder));
}

TEST(KeepRules, KeepingTheSaveDataKeepsTheSaveFoldersAndWhatLiesBelowThem)
{
    ExpectLeft({"SAVEデータを残して消す", keepSaveData,
                {"save\\save01.sav", "save\\save07.sav", "save\\system.cfg", "save\\auto\\quick.sav",
                 "save\\メモ.txt", "options\\keys.cfg", "options\\mouse.cfg", "表\\slot01.sav", "表\\slot02.sav",
                 "notes.txt"},
                {"save", "save\\auto", "options", "表"}});
}

TEST(KeepRules, DeletingCompletelyTakesTheSavesAndLeavesTheUsersOtherFiles)
{
    ExpectLeft({"完全に消す", deleteCompletely, {"save\\メモ.txt", "notes.txt"}, {"save"}});
}

// --- Extension lines that name no extension ---------------------------------------------

// A line of <CHAR_FILE> that is empty or "." alone matches no file: beside a real line the
// user's notes and mod files stay, the saves go.
void ExpectOnlyTheSavesGo(const string &charFiles)
{
    OwnDisc disc;
    disc.script.charFiles = charFiles;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    const FileTable usersOwn = {{"notes.txt", "the user's notes"},
                                {"mods\\hd_textures.pak", "a mod the user added"},
                                {"sub\\bgm.dat.orig", "the user's copy of the music"}};
    ASSERT_TRUE(PutFiles(folder, usersOwn));
    ASSERT_TRUE(PutFiles(folder, {{"save\\save09.sav", "a save"}, {"slot.sav", "a save"}}));

    ASSERT_TRUE(UninstallWithMode(deleteCompletely));

    EXPECT_EQ(usersOwn, FilesWithBytes(folder));
    EXPECT_EQ((set<string>{"mods", "sub"}), FoldersBelow(folder));
}

TEST(UninstallSafety, AnEmptyExtensionLineDeletesNothingMore)
{
    ExpectOnlyTheSavesGo("\n.sav\n");
}

TEST(UninstallSafety, AnExtensionLineOfADotAloneDeletesNothingMore)
{
    ExpectOnlyTheSavesGo(".\n.sav\n");
}

// --- The install's bitmap rounds ----------------------------------------------------------

TEST(BitmapRounds, WithoutAGameFolderTheGamesOwnPictureStaysAndNoQuestionComes)
{
    // The install root is the install folder: the game's Install_1.bmp is copied where the
    // rounds copy theirs.
    OwnDisc disc;
    disc.script.gameFolder = "";
    disc.data["Install_1.bmp"] = "the game's own title picture";
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    EXPECT_EQ("the game's own title picture", ReadFileBytes(folder + "\\Install_1.bmp"));
    EXPECT_EQ(1u, CopyListOf(folder).count(folder + "\\Install_1.bmp"));
}

TEST(BitmapRounds, APictureOfThatNameInTheMakerFolderStaysAndNoQuestionComes)
{
    const string maker = defaultMakerFolder;
    ASSERT_TRUE(PutFiles(maker, {{"Install_1.bmp", "another game's picture"}}));
    OwnDisc disc;
    disc.data["Install_1.bmp"] = "the game's own title picture";
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    EXPECT_EQ("another game's picture", ReadFileBytes(maker + "\\Install_1.bmp"));
    const string folder = OwnInstallFolder(disc.script);
    EXPECT_EQ("the game's own title picture", ReadFileBytes(folder + "\\Install_1.bmp"));
}

}  // namespace
