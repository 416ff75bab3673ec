#include <gtest/gtest.h>

#include <string>

#include "config/suk_core.h"
#include "common/tree_walk_core.h"
#include "install/copy_core.h"

namespace {

TEST(CopySearchPattern, AddsABackslashOnlyWhereNoneEndsTheFolder)
{
    const struct {
        const char *folder, *pattern;
    } cases[] = {
        {"D:\\", "D:\\*.*"},
        {"D:\\data", "D:\\data\\*.*"},
        {"D:\\ソ", "D:\\ソ\\*.*"},  // ends in the trail byte 5C, not in a backslash
        {"D:\\data\\", "D:\\data\\*.*"},
    };
    for (const auto &c : cases) {
        char pattern[searchPatternSize];
        ASSERT_TRUE(FormatSearchPattern(c.folder, pattern, sizeof pattern)) << c.folder;
        EXPECT_STREQ(pattern, c.pattern);
    }
}

TEST(CopySearchPattern, AFolderOfMoreThan251CharactersIsNotSearched)
{
    char pattern[searchPatternSize];
    EXPECT_TRUE(FormatSearchPattern(("D:\\" + std::string(248, 'a')).c_str(), pattern, sizeof pattern));
    EXPECT_FALSE(FormatSearchPattern(("D:\\" + std::string(249, 'a')).c_str(), pattern, sizeof pattern));
    EXPECT_STREQ(pattern, "");
}

TEST(CopyWalkNames, SkipsDottedFoldersAndDotFiles)
{
    for (const char *name : {".", "..", "save.bak", "a.", ".git"})
        EXPECT_TRUE(IsSkippedFolderName(name)) << name;
    for (const char *name : {"data", "AN", "ソフト"})
        EXPECT_FALSE(IsSkippedFolderName(name)) << name;
    for (const char *name : {".profile", ".", ".x.dat"})
        EXPECT_TRUE(IsSkippedFileName(name)) << name;
    for (const char *name : {"a.dat", "noext", "x.", "表.dat"})
        EXPECT_FALSE(IsSkippedFileName(name)) << name;
}

TEST(CopyItemPath, IsTheBareNameAtTheTopAndJoinedBelow)
{
    char item[512];
    ASSERT_TRUE(FormatItemPath(nullptr, "data", item, sizeof item));
    EXPECT_STREQ(item, "data");
    ASSERT_TRUE(FormatItemPath("data", "bgm.dat", item, sizeof item));
    EXPECT_STREQ(item, "data\\bgm.dat");
    ASSERT_TRUE(FormatItemPath("data\\se", "a.wav", item, sizeof item));
    EXPECT_STREQ(item, "data\\se\\a.wav");
    EXPECT_FALSE(FormatItemPath(std::string(500, 'p').c_str(), std::string(20, 'n').c_str(), item,
                                sizeof item));
}

TEST(CopyListLine, IsThePathAndTwoLineFeedsComplemented)
{
    unsigned char bytes[600];
    const char path[] = "C:\\Program Files\\ぷるえもなか\\Brimvale\\a\\b.dat";
    size_t count = EncodeCopyListLine(path, bytes, sizeof bytes);
    std::string decoded(reinterpret_cast<char *>(bytes), count);
    EncodeSukText(&decoded[0], decoded.size());
    EXPECT_EQ(decoded, std::string(path) + "\n\n");

    count = EncodeCopyListEnd(bytes, sizeof bytes);
    ASSERT_EQ(count, 7u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), count), "\xC3\xBA\xB1\xBB\xC1\xF5\xF5");
}

}  // namespace
