// Start-menu and desktop shortcuts made through the shell's link object, read back the
// same way.
#include "install/shortcuts.h"

#include "config/install_config.h"
#include "common/run_state_core.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/uidriver.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The start-menu folder between Programs and the configured name is not set in config by
// ShortcutSetup, so it comes from the code under test. It is spelt with a small ぇ where root has
// え: the two names differ, and neither can be built from the other.
const char root[] = "C:\\sc\\ぷるえもなか";
const char menuFolder[] = "C:\\sc\\Programs\\ぷるぇもなか\\ブリムベイル";

// Each setup deletes and rebuilds C:\sc, so nothing from an earlier test or case can satisfy a
// check. With full nonzero the script's <SHORTCUT_F> section applies, with 0 its <SHORTCUT_M>
// section. A test that needs another config value must set it after the constructor, which fills
// these fields itself.
struct ShortcutSetup {
    ShortcutSetup(const char *text, int32_t full, const char *gameFolder = "Brimvale")
        : fixture(text, full ? 0 : 1)
    {
        chosenInstallType = full ? installTypeFull : installTypeMinimum;
        snprintf(config.installRoot, sizeof config.installRoot, "%s", root);
        snprintf(config.gameFolder, sizeof config.gameFolder, "%s", gameFolder);
        snprintf(config.programsDir, sizeof config.programsDir, "C:\\sc\\Programs");
        snprintf(config.startMenuFolder, sizeof config.startMenuFolder, "ブリムベイル");
        snprintf(config.desktopDir, sizeof config.desktopDir, "C:\\sc\\Desktop");
        snprintf(config.shortcutName, sizeof config.shortcutName, "ブリムベイル");
        snprintf(config.shortcutIcon, sizeof config.shortcutIcon, "game.ico");
        DeleteTree("C:\\sc");
        // An empty gameFolder puts the game straight into root, with no trailing backslash:
        // "Brimvale" gives root\Brimvale, "" gives root.
        folder = *gameFolder ? std::string(root) + "\\" + gameFolder : std::string(root);
        // Only the existence of these files matters, so one byte each is enough. A script line
        // naming anything else is a line with a missing target.
        for (const char *file : {"bin\\game.exe", "game.ico", "readme.txt", "Brimvale.exe"}) {
            std::string path = folder + "\\" + file;
            EXPECT_TRUE(MakeFolders(path.substr(0, path.rfind('\\'))));
            EXPECT_TRUE(WriteFileBytes(path, "x"));
        }
        // Only the outer folders are made here. The two levels below Programs are left out so that
        // the tests can tell whether the step made them.
        EXPECT_TRUE(MakeFolders("C:\\sc\\Programs"));
        EXPECT_TRUE(MakeFolders("C:\\sc\\Desktop"));
    }
    ScriptFixture fixture;
    std::string folder;
};

// The ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
// stop as well. Both sides go through Utf8 to keep Japanese paths readable in a failure message.
void ExpectLink(const std::string &link, const std::string &target, const std::string &workingFolder,
                const std::string &icon)
{
    SCOPED_TRACE(Utf8(link));
    LinkContents contents = ReadShellLink(link);
    ASSERT_TRUE(contents.ok);
    EXPECT_EQ(Utf8(contents.target), Utf8(target));
    EXPECT_EQ(Utf8(contents.workingFolder), Utf8(workingFolder));
    EXPECT_EQ(Utf8(contents.iconPath), Utf8(icon));
    EXPECT_EQ(contents.iconIndex, 0);
}

TEST(CreateProgramShortcuts, MakesALinkForEachLineWhoseTargetExists)
{
    // Of the five lines in the full section, three give links. The link's name ends at the first
    // hyphen, so "Read-me-first" becomes Read.lnk; "Plain" has no icon part.
    ShortcutSetup setup("<SHORTCUT_F>\r\n"
                        "bin\\game.exe=Game-game.ico\r\n"
                        "readme.txt=Read-me-first\r\n"
                        "readme.txt=Plain\r\n"
                        "missing.exe=Missing-game.ico\r\n"
                        "no equals sign\r\n"
                        "<SHORTCUT_F>\r\n"
                        "<SHORTCUT_M>\r\nreadme.txt=Minimum\r\n<SHORTCUT_M>\r\n",
                        1);
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { EXPECT_TRUE(CreateProgramShortcuts()); }, AnswerEveryBox(boxes, IDOK)));
    EXPECT_TRUE(boxes.empty()) << "no message for a missing target or a skipped line";

    const std::string &folder = setup.folder;
    // The whole set is compared, which also shows that neither Missing.lnk nor Minimum.lnk, from
    // the other section, was made.
    EXPECT_EQ(FilesBelow(menuFolder), (std::set<std::string>{"Game.lnk", "Read.lnk", "Plain.lnk"}));
    // The working folder is the target's own folder, here bin, while the icon is looked up from
    // the game folder.
    ASSERT_NO_FATAL_FAILURE(ExpectLink(std::string(menuFolder) + "\\Game.lnk", folder + "\\bin\\game.exe",
                                       folder + "\\bin", folder + "\\game.ico"));
    // The icon file "mefirst" does not exist: no icon.
    ASSERT_NO_FATAL_FAILURE(ExpectLink(std::string(menuFolder) + "\\Read.lnk", folder + "\\readme.txt", folder, ""));
    ASSERT_NO_FATAL_FAILURE(ExpectLink(std::string(menuFolder) + "\\Plain.lnk", folder + "\\readme.txt", folder, ""));
}

TEST(CreateProgramShortcuts, MissingTargetsStillMakeBothFolders)
{
    // Neither target exists, so the folders must come from the step itself and not from the making
    // of a link.
    ShortcutSetup setup("<SHORTCUT_M>\r\nnone.exe=None-game.ico\r\nbin\\none.exe=Other\r\n<SHORTCUT_M>\r\n", 0);
    EXPECT_TRUE(CreateProgramShortcuts());
    EXPECT_TRUE(FolderExistsAt("C:\\sc\\Programs\\ぷるぇもなか"));
    EXPECT_TRUE(FolderExistsAt(menuFolder));
    EXPECT_TRUE(FilesBelow(menuFolder).empty());
}

TEST(CreateProgramShortcuts, WithoutItsSectionNothingIsMade)
{
    // A full install with only the minimum section succeeds and leaves even the upper folder
    // unmade.
    ShortcutSetup setup("<SHORTCUT_M>\r\nreadme.txt=Minimum\r\n<SHORTCUT_M>\r\n", 1);
    EXPECT_TRUE(CreateProgramShortcuts());
    EXPECT_FALSE(FolderExistsAt("C:\\sc\\Programs\\ぷるぇもなか"));
}

TEST(CreateProgramShortcuts, AFolderThatCannotBeMadeEndsTheStep)
{
    // Both lines have an existing target, so a step that carried on after the failure could show a
    // second box.
    ShortcutSetup setup("<SHORTCUT_F>\r\nreadme.txt=Read\r\nreadme.txt=Again\r\n<SHORTCUT_F>\r\n", 1);
    // The parent of this Programs folder is missing too, which makes the folder creation fail.
    snprintf(config.programsDir, sizeof config.programsDir, "C:\\sc\\no such folder\\Programs");
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { EXPECT_FALSE(CreateProgramShortcuts()); }, AnswerEveryBox(boxes, IDOK)));
    ASSERT_EQ(boxes.size(), 1u) << "the step ends at the first failure";
    EXPECT_EQ(boxes[0].caption, "新規フォルダ作成");
    EXPECT_EQ(boxes[0].text, "フォルダを作成できませんでした");
}

TEST(CreateDesktopShortcut, PointsAtTheGameInItsFolder)
{
    const struct {
        const char *name, *gameExe, *gameFolder;
        std::string target, workingFolder;
    } cases[] = {
        {"game in a subfolder", "bin\\game", "Brimvale", std::string(root) + "\\Brimvale\\bin\\game.exe",
         std::string(root) + "\\Brimvale\\bin"},
        {"game in the install folder", "Brimvale", "Brimvale", std::string(root) + "\\Brimvale\\Brimvale.exe",
         std::string(root) + "\\Brimvale"},
        {"no game folder", "Brimvale", "", std::string(root) + "\\Brimvale.exe", std::string(root) + "\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The script is empty because this shortcut is described by config alone.
        ShortcutSetup setup("", 1, c.gameFolder);
        snprintf(config.gameExe, sizeof config.gameExe, "%s", c.gameExe);
        CreateDesktopShortcut();
        ASSERT_NO_FATAL_FAILURE(
            ExpectLink("C:\\sc\\Desktop\\ブリムベイル.lnk", c.target, c.workingFolder, setup.folder + "\\game.ico"));
    }
}

TEST(CreateShellLink, AFailureIsShownAndGivesZero)
{
    ShortcutSetup setup("", 1);
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive(
        [&] {
            // The target exists and only the link's own folder is missing, so the failure comes
            // from saving the link.
            EXPECT_EQ(CreateShellLink("C:\\sc\\no such folder\\x.lnk", (setup.folder + "\\readme.txt").c_str(),
                                      setup.folder.c_str(), ""),
                      0);
        },
        AnswerEveryBox(boxes, IDOK)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ショートカット作成失敗");
    // The same call with a link path in an existing folder gives 1, which pins the failure above
    // on the path.
    EXPECT_EQ(CreateShellLink("C:\\sc\\Desktop\\ok.lnk", (setup.folder + "\\readme.txt").c_str(),
                              setup.folder.c_str(), ""),
              1);
}

}  // namespace
