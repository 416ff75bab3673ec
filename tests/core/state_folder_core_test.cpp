// The state folder's place and the text of the folders' identities, read back as written
// and refused when it is anything else.
#include "common/state_folder_core.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

// Both identities share their first number and differ only in the index, so telling them apart
// depends on the index. The maker's 0xFF is short on purpose, to show the zero padding in the
// text.
InstallationFolders SampleFolders()
{
    InstallationFolders folders = {};
    strcpy(folders.installFolder, "C:\\Program Files\\ぷるえもなか\\Brimvale");
    folders.install = FolderIdentity{0x1234ABCDu, 0x0001000200030004ull};
    strcpy(folders.makerFolder, "C:\\Program Files\\ぷるえもなか");
    folders.maker = FolderIdentity{0x1234ABCDu, 0xFFull};
    return folders;
}

TEST(StateFolderPlace, IsTheEntryNameBelowTheCommonFolder)
{
    char out[pathBufferSize];
    EXPECT_TRUE(FormatStateFolder(out, sizeof out, "C:\\ProgramData", "2SOFTWARE%5CP%5CB-InstallDir"));
    EXPECT_STREQ("C:\\ProgramData\\2SOFTWARE%5CP%5CB-InstallDir", out);
    // The buffer still holds the path from the first call, so the empty string checked below shows
    // that refusing clears it.
    EXPECT_FALSE(FormatStateFolder(out, sizeof out, "", "x"));
    EXPECT_FALSE(FormatStateFolder(out, sizeof out, "C:\\ProgramData", ""));
    EXPECT_STREQ("", out);
    // The limit is the size passed, not the array's: 14 characters, a backslash, 17 more and the
    // ending zero need 33 bytes, and 20 are offered.
    EXPECT_FALSE(FormatStateFolder(out, 20, "C:\\ProgramData", "a-long-entry-name"));
}

TEST(InstallationFoldersText, IsReadBackAsWritten)
{
    const InstallationFolders folders = SampleFolders();
    // Two paths of up to a path buffer each, with a third buffer's worth left for the keys,
    // numbers and line ends.
    char text[3 * pathBufferSize];
    ASSERT_TRUE(FormatInstallationFolders(text, sizeof text, folders));
    // The numbers are upper-case hex at fixed widths, 8 and 16 digits, so 0xFF is written as
    // 00000000000000FF.
    EXPECT_EQ(std::string("install=1234ABCD 0001000200030004 C:\\Program Files\\ぷるえもなか\\Brimvale\r\n"
                          "maker=1234ABCD 00000000000000FF C:\\Program Files\\ぷるえもなか\r\n"),
              text);
    InstallationFolders read = {};
    ASSERT_TRUE(ParseInstallationFolders(text, strlen(text), read));
    EXPECT_STREQ(folders.installFolder, read.installFolder);
    EXPECT_STREQ(folders.makerFolder, read.makerFolder);
    EXPECT_TRUE(SameFolder(folders.install, read.install));
    EXPECT_TRUE(SameFolder(folders.maker, read.maker));
    EXPECT_FALSE(SameFolder(read.install, read.maker));
}

TEST(InstallationFoldersText, AnythingElseIsRefused)
{
    // Most cases below are this text with one thing changed. Cutting 3 bytes takes the final G and
    // its \r\n, cutting 2 only the \r\n. The zero case passes its length, 80 bytes, because the
    // string would otherwise stop at the zero.
    const std::string good = "install=1234ABCD 0001000200030004 C:\\G\\B\r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n";
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in the second line", good.substr(0, good.size() - 3)},
        {"without its last line end", good.substr(0, good.size() - 2)},
        {"a third line", good + "maker=1234ABCD 00000000000000FF C:\\G\r\n"},
        {"lines swapped", "maker=1234ABCD 00000000000000FF C:\\G\r\ninstall=1234ABCD 0001000200030004 C:\\G\\B\r\n"},
        {"a lower-case digit", "install=1234abcd 0001000200030004 C:\\G\\B\r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n"},
        {"a short index", "install=1234ABCD 000100020003000 C:\\G\\B\r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n"},
        {"an empty path", "install=1234ABCD 0001000200030004 \r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n"},
        {"a zero inside", std::string("install=1234ABCD 0001000200030004 C:\\G\0B\r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n", 80)},
        {"a path over a path buffer", "install=1234ABCD 0001000200030004 " + std::string(pathBufferSize, 'a') +
                                          "\r\nmaker=1234ABCD 00000000000000FF C:\\G\r\n"},
    };
    for (const auto &c : cases) {
        // Filled with valid folders first, so the checks below prove that a refusal wipes old
        // contents and does not merely leave an empty struct empty.
        InstallationFolders read = SampleFolders();
        EXPECT_FALSE(ParseInstallationFolders(c.text.data(), c.text.size(), read)) << c.what;
        EXPECT_EQ('\0', read.installFolder[0]) << c.what;
        // An identity compared with itself differs only when it is the unknown one, which makes
        // this a test for a cleared identity.
        EXPECT_FALSE(SameFolder(read.install, read.install)) << c.what << ": no identity is kept";
    }
    // The unchanged text is accepted, so the refusals above come from the changes made to it.
    InstallationFolders read = {};
    EXPECT_TRUE(ParseInstallationFolders(good.data(), good.size(), read));
}

TEST(FolderIdentityCompare, NoneKnownIsNeverTheSame)
{
    // Two all-zero identities stand for folders nobody could identify, so they must not match. A
    // zero first number alone is still a known identity, and an equal index under different first
    // numbers is another folder.
    EXPECT_FALSE(SameFolder(FolderIdentity{0, 0}, FolderIdentity{0, 0}));
    EXPECT_TRUE(SameFolder(FolderIdentity{0, 5}, FolderIdentity{0, 5}));
    EXPECT_FALSE(SameFolder(FolderIdentity{1, 5}, FolderIdentity{2, 5}));
}

}  // namespace
