/*
 * Checks the parts of the install copy that need no disc: search patterns, names the walk passes
 * over, item paths, the encoded copy list and the batching of its lines. Tick counts are handed in
 * as plain numbers, so a batch's age and the counter's wrap are tested without waiting. For a
 * batch the order matters: ask PendingLineFits, then add the line, ask PendingLinesDue, and clear
 * the batch before the next one starts.
 */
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
    // "D:\" and 248 letters are 251 characters; "\*.*" makes 255 and the closing zero 256 bytes.
    // One letter more is refused.
    EXPECT_TRUE(FormatSearchPattern(("D:\\" + std::string(248, 'a')).c_str(), pattern, sizeof pattern));
    EXPECT_FALSE(FormatSearchPattern(("D:\\" + std::string(249, 'a')).c_str(), pattern, sizeof pattern));
    // The buffer still held the pattern of the call before, so this shows that a refusal empties
    // it.
    EXPECT_STREQ(pattern, "");
}

TEST(CopyWalkNames, SkipsDottedFoldersAndDotFiles)
{
    // A dot anywhere rules a folder out, even at its end as in "a.", while a file is ruled out
    // only by a leading dot: "save.bak" is skipped as a folder, but "a.dat" is copied as a file.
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
    // A null parent marks the top level, where no backslash is put in front.
    ASSERT_TRUE(FormatItemPath(nullptr, "data", item, sizeof item));
    EXPECT_STREQ(item, "data");
    ASSERT_TRUE(FormatItemPath("data", "bgm.dat", item, sizeof item));
    EXPECT_STREQ(item, "data\\bgm.dat");
    ASSERT_TRUE(FormatItemPath("data\\se", "a.wav", item, sizeof item));
    EXPECT_STREQ(item, "data\\se\\a.wav");
    // 500 + 1 + 20 = 521 bytes exceed the 512 of the buffer, so the path is refused.
    EXPECT_FALSE(FormatItemPath(std::string(500, 'p').c_str(), std::string(20, 'n').c_str(), item,
                                sizeof item));
}

TEST(CopyListLine, IsThePathAndTwoLineFeedsComplemented)
{
    unsigned char bytes[600];
    const char path[] = "C:\\Program Files\\ぷるえもなか\\Brimvale\\a\\b.dat";
    size_t count = EncodeCopyListLine(path, bytes, sizeof bytes);
    std::string decoded(reinterpret_cast<char *>(bytes), count);
    // Complementing twice gives the first bytes back, so the encoder also decodes. It works in
    // place on the string's own bytes.
    EncodeSukText(&decoded[0], decoded.size());
    EXPECT_EQ(decoded, std::string(path) + "\n\n");

    count = EncodeCopyListEnd(bytes, sizeof bytes);
    ASSERT_EQ(count, 7u);
    // Compared as raw bytes, so an error in the encoder cannot cancel itself out as it could in
    // the round trip above.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), count), "\xC3\xBA\xB1\xBB\xC1\xF5\xF5");
}

// Adds `count` lines of `length` bytes at tick `now`, each checked to fit first.
static void AddLines(PendingCopyLines &pending, int count, size_t length, uint32_t now)
{
    const std::string line(length, 'x');
    for (int i = 0; i < count; ++i) {
        // A failed ASSERT ends this helper but not the test that called it.
        ASSERT_TRUE(PendingLineFits(pending, length));
        AddPendingLine(pending, reinterpret_cast<const unsigned char *>(line.data()), length, now);
    }
}

TEST(CopyListBatch, IsDueAtItsLineCountOrItsAge)
{
    // A batch is due when either limit is reached. In the first row no line is added, so its
    // `first` is never stored and age plays no part. The third row is one line short and 199 ms
    // old, which must stay below both limits.
    const struct { int lines; uint32_t first, now; bool due; } cases[] = {
        {0, 1000, 99999, false},                 // nothing waits
        {1, 1000, 1000, false},                  // a fresh line
        {copyListBatchLines - 1, 1000, 1199, false},
        {copyListBatchLines, 1000, 1000, true},  // the batch is full
        {1, 1000, 1000 + copyListBatchMs, true},  // the first line waited long enough
        {3, 0xFFFFFFF0u, 0xFFFFFFF0u + copyListBatchMs, true},  // the tick count wrapped
        {3, 0xFFFFFFF0u, 0x00000010u, false},   // wrapped, 32 ms only
    };
    for (const auto &c : cases) {
        PendingCopyLines pending;
        AddLines(pending, c.lines, 10, c.first);
        EXPECT_EQ(c.due, PendingLinesDue(pending, c.now)) << c.lines << " lines, " << c.first << " -> " << c.now;
    }
}

TEST(CopyListBatch, KeepsTheLinesInOrderAndTheirTimeFromTheFirst)
{
    PendingCopyLines pending;
    const unsigned char first[] = {1, 2, 3};
    const unsigned char second[] = {4, 5};
    AddPendingLine(pending, first, sizeof first, 100);
    AddPendingLine(pending, second, sizeof second, 250);
    // Lines are stored end to end with nothing between them: 3 + 2 bytes give 5.
    EXPECT_EQ(std::string("\1\2\3\4\5"), std::string(reinterpret_cast<char *>(pending.bytes), pending.used));
    EXPECT_EQ(2, pending.lines);
    EXPECT_TRUE(PendingLinesDue(pending, 100 + copyListBatchMs));  // counted from the first line
    // The same tick that was due before must no longer be due, so clearing drops the line count as
    // well as the bytes.
    ClearPendingLines(pending);
    EXPECT_EQ(0u, pending.used);
    EXPECT_FALSE(PendingLinesDue(pending, 100 + copyListBatchMs));
    AddPendingLine(pending, second, sizeof second, 5000);  // a new batch starts its own time
    EXPECT_FALSE(PendingLinesDue(pending, 5000 + copyListBatchMs - 1));
}

TEST(CopyListBatch, TakesLinesUpToItsSizeAndNoMore)
{
    PendingCopyLines pending;
    const size_t line = 600;
    // The division rounds down, so the rest is shorter than one line. A buffer of 2000 bytes, for
    // example, would take 3 lines and leave 200.
    const int fitting = static_cast<int>(sizeof pending.bytes / line);
    AddLines(pending, fitting, line, 0);
    const size_t left = sizeof pending.bytes - pending.used;
    ASSERT_LT(left, line);
    EXPECT_FALSE(PendingLineFits(pending, line));
    // The limit is inclusive: a line that uses up the rest exactly fits, and one byte more does
    // not.
    EXPECT_TRUE(PendingLineFits(pending, left));
    EXPECT_FALSE(PendingLineFits(pending, left + 1));
}

}  // namespace
