// The places of an installation: each form, with and without a game folder, and a place
// that does not fit is never made.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "common/places_core.h"

namespace {

using Format2 = bool (*)(char *, size_t, const char *, const char *);

struct PlaceCase {
    const char *name;
    Format2 format;
    const char *first, *second;
    const char *place;
};

TEST(Places, EachFormWithAndWithoutAGameFolder)
{
    const PlaceCase cases[] = {
        {"install folder", FormatInstallFolder, "C:\\P\\ぷるえもなか", "Brimvale", "C:\\P\\ぷるえもなか\\Brimvale"},
        {"install folder, no game folder", FormatInstallFolder, "C:\\P\\ぷるえもなか", "", "C:\\P\\ぷるえもなか"},
        {"folder path", FormatInstallFolderAlwaysJoined, "C:\\P\\ぷるえもなか", "Brimvale", "C:\\P\\ぷるえもなか\\Brimvale"},
        {"folder path, no game folder", FormatInstallFolderAlwaysJoined, "C:\\P\\ぷるえもなか", "", "C:\\P\\ぷるえもなか\\"},
        {"desktop link", FormatDesktopLink, "C:\\D", "ブリムベイル", "C:\\D\\ブリムベイル.lnk"},
        // ソ ends in the byte of a backslash: the folder still gets one of its own.
        {"record file", FormatRecordFilePath, "C:\\ソ", "CP_Data.suk", "C:\\ソ\\an\\CP_Data.suk"},
        {"record file of a drive root", FormatRecordFilePath, "I:\\", "AN_Data.suk", "I:\\an\\AN_Data.suk"},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        char out[512];
        memset(out, 'x', sizeof out);
        EXPECT_TRUE(c.format(out, sizeof out, c.first, c.second));
        EXPECT_STREQ(c.place, out);
    }
}

TEST(Places, ItemsAndTheRecordFolderOfTheInstallFolder)
{
    char out[512];
    ASSERT_TRUE(FormatInstallItem(out, sizeof out, "C:\\R", "G", "bin\\game.exe"));
    EXPECT_STREQ("C:\\R\\G\\bin\\game.exe", out);
    ASSERT_TRUE(FormatInstallItem(out, sizeof out, "C:\\R", "", "game.exe"));
    EXPECT_STREQ("C:\\R\\game.exe", out);
    // An empty item: the install folder with a trailing backslash, the run step's folder.
    ASSERT_TRUE(FormatInstallItem(out, sizeof out, "C:\\R", "G", ""));
    EXPECT_STREQ("C:\\R\\G\\", out);
    ASSERT_TRUE(FormatRecordFolder(out, sizeof out, "C:\\R\\G"));
    EXPECT_STREQ("C:\\R\\G\\AN", out);
    // Also after a drive root: "%s\\AN" always inserts the backslash.
    ASSERT_TRUE(FormatRecordFolder(out, sizeof out, "I:\\"));
    EXPECT_STREQ("I:\\\\AN", out);
}

TEST(Places, TheStartMenuFolders)
{
    char links[512], maker[512];
    ASSERT_TRUE(FormatStartMenuFolders("C:\\Programs", "ブリムベイル", links, maker, sizeof links));
    EXPECT_STREQ("C:\\Programs\\ぷるぇもなか", maker);
    EXPECT_STREQ("C:\\Programs\\ぷるぇもなか\\ブリムベイル", links);
    // Without a folder name the links go straight into the maker's folder.
    ASSERT_TRUE(FormatStartMenuFolders("C:\\Programs", "", links, maker, sizeof links));
    EXPECT_STREQ("C:\\Programs\\ぷるぇもなか", maker);
    EXPECT_STREQ(maker, links);
}

TEST(Places, WithoutTheShellsFolderNoLinkPlaceIsMade)
{
    // A shell folder the platform could not name is empty; "\\ぷるぇもなか" would be the
    // root of whatever drive is current.
    char links[512], maker[512], link[512];
    memset(links, 'x', sizeof links);
    memset(maker, 'x', sizeof maker);
    memset(link, 'x', sizeof link);
    EXPECT_FALSE(FormatStartMenuFolders("", "ブリムベイル", links, maker, sizeof links));
    EXPECT_STREQ("", links);
    EXPECT_STREQ("", maker);
    EXPECT_FALSE(FormatDesktopLink(link, sizeof link, "", "ブリムベイル"));
    EXPECT_STREQ("", link);
}

TEST(Places, TheTwoMakerNamesDifferInOneCharacter)
{
    // え (82 A6) below the destination, ぇ (82 A5) in the Start menu.
    EXPECT_EQ(std::string("\\\x82\xd5\x82\xe9\x82\xa6\x82\xe0\x82\xc8\x82\xa9"), makerFolder);
    EXPECT_EQ(std::string("\\\x82\xd5\x82\xe9\x82\xa5\x82\xe0\x82\xc8\x82\xa9"), makerMenuFolder);
}

TEST(Places, APlaceThatDoesNotFitIsNotMade)
{
    const std::string longest(511, 'a');
    char out[512];
    char other[512];
    const struct {
        const char *name;
        bool made;
    } cases[] = {
        {"install folder", FormatInstallFolder(out, sizeof out, longest.c_str(), "g")},
        {"folder path", FormatInstallFolderAlwaysJoined(out, sizeof out, longest.c_str(), "")},
        {"item", FormatInstallItem(out, sizeof out, longest.c_str(), "", "x")},
        {"record folder", FormatRecordFolder(out, sizeof out, longest.c_str())},
        {"desktop link", FormatDesktopLink(out, sizeof out, longest.c_str(), "x")},
        {"start-menu folders", FormatStartMenuFolders(longest.c_str(), "", out, other, sizeof out)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(c.made) << c.name;
    // The bare install root alone still fits.
    EXPECT_TRUE(FormatInstallFolder(out, sizeof out, longest.c_str(), ""));
}

TEST(Places, AFailedPlaceLeavesNothingToActOn)
{
    const std::string longest(511, 'a');
    char out[512];
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(FormatInstallItem(out, sizeof out, longest.c_str(), "g", "x"));
    EXPECT_STREQ("", out);
    // A record file's path is shown in the warning: what fits is kept, but it is not made.
    EXPECT_FALSE(FormatRecordFilePath(out, sizeof out, longest.c_str(), "CP_Data.suk"));
    EXPECT_EQ(511u, strlen(out));
}

}  // namespace
