/*
 * Checks the free-space rules of the installation and the making of its root folder path. Space is
 * counted in doubles: RequiredBytes turns megabytes into bytes and adds a margin, and each of the
 * two checks compares the free bytes with its own need. MakeInstallRoot joins the chosen
 * destination and makerFolder in a buffer of limited size.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/places_core.h"
#include "install/space_check_core.h"

namespace {

TEST(SpaceChecks, SettingsAndConfirmationMargins)
{
    // The settings accept free space equal to their need, whereas the confirmation wants more than
    // its need. With size 0, exactly 100000 free bytes therefore pass the settings. A missing type
    // is reported before zero space, and zero space before a shortage.
    const double mb = 1048576.0;
    const struct {
        const char *name;
        bool typeChosen;
        double freeBytes;
        int32_t sizeMB;
        SettingsVerdict settings;
        bool confirmation;
    } cases[] = {
        {"no free bytes: the zero-space notice, not the shortage", true, 0.0, 700,
         settingsZeroSpace, false},
        {"no free bytes, nothing required", true, 0.0, 0, settingsZeroSpace, false},
        {"equal to the settings' need passes there", true, 700 * mb + 100000.0, 700, settingsPass,
         true},
        {"one byte less fails the settings", true, 700 * mb + 99999.0, 700, settingsShortage,
         true},
        {"equal to the confirmation's need fails there", true, 700 * mb + 10000.0, 700,
         settingsShortage, false},
        {"one byte less fails both", true, 700 * mb + 9999.0, 700, settingsShortage, false},
        {"size 0 needs 100000 bytes in the settings", true, 100000.0, 0, settingsPass, true},
        {"no type chosen is checked first", false, 0.0, 700, settingsNoType, false},
        {"huge size", true, 500.0 * 1024 * mb, 2147483647, settingsShortage, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings, CheckSettings(c.typeChosen, c.freeBytes,
                                            RequiredBytes(c.sizeMB, settingsMarginBytes)));
        EXPECT_EQ(c.confirmation,
                  ConfirmationHasRoom(c.freeBytes, RequiredBytes(c.sizeMB, confirmationMarginBytes)));
    }
}

TEST(FreeBytes, JoinsTheHalvesWithoutWrappingAndAFailedQueryIsZero)
{
    EXPECT_EQ(4294967296.0 * 3.0 + 10.0, FreeBytes(true, 3, 10));
    // A double cannot hold 2^64 - 1 exactly; the expected sum rounds to 2^64.
    EXPECT_EQ(4294967296.0 * 4294967295.0 + 4294967295.0, FreeBytes(true, 4294967295u, 4294967295u));
    EXPECT_EQ(0.0, FreeBytes(true, 0, 0));
    EXPECT_EQ(0.0, FreeBytes(false, 1, 1000));
}

TEST(MakeInstallRoot, RemovesOneTrailingBackslashAndAddsTheMakerFolder)
{
    const struct {
        const char *destination;
        const char *root;
    } cases[] = {
        {"C:\\Program Files", "C:\\Program Files\\ぷるえもなか"},
        {"D:\\", "D:\\ぷるえもなか"},
        {"D:\\Games\\", "D:\\Games\\ぷるえもなか"},
        {"D:\\Games\\\\", "D:\\Games\\\\ぷるえもなか"},  // one backslash only
        // 表 is 95 5C: its trail byte is not a backslash of its own.
        {"C:\\表", "C:\\表\\ぷるえもなか"},
        {"C:\\表\\", "C:\\表\\ぷるえもなか"},
        {"D:\\ゲームソフト", "D:\\ゲームソフト\\ぷるえもなか"},
        {"", "\\ぷるえもなか"},
    };
    for (const auto &c : cases) {
        char out[512] = "garbage";
        EXPECT_TRUE(MakeInstallRoot(c.destination, out, sizeof out)) << c.destination;
        EXPECT_STREQ(c.root, out);
    }
    // The cases above compare literals with literals and would still agree if both were compiled
    // in another character set, so the bytes are spelled out here.
    EXPECT_EQ(std::string("\\\x82\xd5\x82\xe9\x82\xa6\x82\xe0\x82\xc8\x82\xa9"), makerFolder)
        << "the maker folder is CP932 text";
}

TEST(MakeInstallRoot, ARootThatDoesNotFitIsNotMade)
{
    // makerFolder is 13 bytes with its leading backslash. 498 letters make a path of 511 bytes,
    // which leaves the last of the 512 for the terminator; 499 letters do not fit.
    const size_t maker = std::string(makerFolder).size();
    std::string fits(511 - maker, 'a'), tooLong(512 - maker, 'a');
    char out[512];
    EXPECT_TRUE(MakeInstallRoot(fits.c_str(), out, sizeof out));
    EXPECT_EQ(511u, std::string(out).size());
    EXPECT_FALSE(MakeInstallRoot(tooLong.c_str(), out, sizeof out));
    EXPECT_STREQ("", out);
    // A trailing backslash removed makes room for one more byte.
    EXPECT_TRUE(MakeInstallRoot((tooLong.substr(1) + "\\").c_str(), out, sizeof out));
}

}  // namespace
