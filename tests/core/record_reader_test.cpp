// Reading the uninstall record back: the copy-list line, the record line and the record
// section search, over blocks of exactly the file's length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/record_core.h"
#include "common/record_reader_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"

namespace {

using std::string;

// What one read gave. Comparing the position as well as the text catches a reader that returns the
// right line but would start the next one at the wrong byte.
struct Read {
    string text;
    bool whole;
    int32_t position;  // after the read
};

bool operator==(const Read &a, const Read &b)
{
    return a.text == b.text && a.whole == b.whole && a.position == b.position;
}
// GoogleTest finds this by its name and prints failures with it. The byte count shows zeros and
// cut ends that the printed text would hide.
void PrintTo(const Read &r, std::ostream *os)
{
    *os << "{\"" << r.text << "\" (" << r.text.size() << " bytes), " << (r.whole ? "whole" : "cut")
        << ", at " << r.position << "}";
}

// Every line from the start until the position stops moving.
std::vector<Read> ReadAll(bool copyListLines, const string &bytes)
{
    // Must start out empty, because LoadedRecord frees whatever the file holds before it loads the
    // text.
    SukFile file = {nullptr, 0};
    LoadedRecord loaded(file, bytes);
    std::vector<Read> reads;
    int32_t position = 0;
    // Ends only if each read moves the position on; an empty file gives no reads at all.
    while (position < static_cast<int32_t>(file.length)) {
        char line[recordLineSize];
        // No line has this length, so a reader that left it unset would be noticed when the string
        // is made.
        int32_t length = -1;
        bool whole = copyListLines ? ReadCopyListLine(file, position, line, length)
                                   : ReadRecordLine(file, position, line, length);
        // Built from the length and not from the terminator, so that zero bytes inside a line are
        // compared too.
        reads.push_back({string(line, static_cast<size_t>(length)), whole, position});
    }
    return reads;
}

// A text with zero bytes in it: the first `size` bytes of the literal.
string zeros(const char *text, size_t size) { return string(text, size); }

// Positions count the line and its two end bytes: C:\a has 4 bytes, so the next line starts at 6.
// Zero padding comes back as one empty line for each pair, which means an empty line does not mark
// the end of the list. With "a\n" the reader must not look for the second line feed behind the
// block.
TEST(ReadCopyListLine, EndsAtTheFirstLineFeedPairOrZeroPair)
{
    const struct {
        const char *name;
        string bytes;
        std::vector<Read> lines;
    } cases[] = {
        {"line-feed pairs", "C:\\a\n\nC:\\b\n\n<END>\n\n",
         {{"C:\\a", true, 6}, {"C:\\b", true, 12}, {"<END>", true, 19}}},
        {"a single line feed belongs to the line", "a\nb\n\nc", {{"a\nb", true, 5}, {"c", true, 6}}},
        {"three line feeds: the first two end the line", "a\n\n\nb", {{"a", true, 3}, {"\nb", true, 5}}},
        {"a zero pair ends a line", zeros("a\0\0b\n\n", 6), {{"a", true, 3}, {"b", true, 6}}},
        {"a single zero stays in the line", zeros("a\0b\n\n", 5), {{zeros("a\0b", 3), true, 5}}},
        {"zero padding after the list", zeros("a\n\n\0\0\0\0", 7),
         {{"a", true, 3}, {"", true, 5}, {"", true, 7}}},
        {"no line end before the end of the file", "C:\\last", {{"C:\\last", true, 7}}},
        {"a lone line feed at the end", "a\n", {{"a\n", true, 2}}},
        {"an empty line", "\n\nx", {{"", true, 2}, {"x", true, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(true, c.bytes), c.lines);
    }
}

// Here zeros are ordinary bytes: "a\0\0b" is one line of 4 bytes and the next starts at 6. The
// copy-list reader would split the same bytes after "a".
TEST(ReadRecordLine, EndsOnlyAtALineFeedPair)
{
    EXPECT_EQ(ReadAll(false, zeros("a\0\0b\n\nc", 7)),
              (std::vector<Read>{{zeros("a\0\0b", 4), true, 6}, {"c", true, 7}}));
    // The uninstall data's zero padding is one last line of zeros.
    EXPECT_EQ(ReadAll(false, zeros("<SAVE_DATA>\n\n\0\0\0", 16)),
              (std::vector<Read>{{"<SAVE_DATA>", true, 13}, {zeros("\0\0\0", 3), true, 16}}));
}

TEST(RecordLines, ALongLineKeepsItsFirst511BytesIsMarkedCutAndIsPassedWhole)
{
    for (bool copyListLines : {true, false}) {
        SCOPED_TRACE(copyListLines ? "copy list" : "record");
        string longLine(600, 'x');
        // Marks the 511th byte, the last one kept; a limit one lower would lose the y, one higher
        // would let another x follow it.
        longLine[510] = 'y';
        // The line end is found although the text is cut: 600 + 2 gives 602, "next" ends at 608,
        // and 511 more bytes reach 1119. The last line has exactly 511 bytes and still counts as
        // whole, so cutting starts at 512.
        std::vector<Read> reads = ReadAll(copyListLines, longLine + "\n\nnext\n\n" + string(511, 'z'));
        ASSERT_EQ(reads.size(), 3u);
        EXPECT_EQ(reads[0], (Read{longLine.substr(0, 511), false, 602}));
        EXPECT_EQ(reads[1], (Read{"next", true, 608}));
        EXPECT_EQ(reads[2], (Read{string(511, 'z'), true, 1119}));
    }
}

// A negative position reads from the start and one past the end is drawn back to the file's
// length, here 6. Both reads still return true, because the result only says that nothing was cut;
// a caller has to compare the position with the length to know whether a line was left.
TEST(RecordLines, PositionsOutsideTheFileReadNothingWrong)
{
    SukFile file = {nullptr, 0};
    LoadedRecord loaded(file, "ab\n\ncd");
    char line[recordLineSize];
    int32_t length = -1;
    int32_t position = -5;
    EXPECT_TRUE(ReadCopyListLine(file, position, line, length));
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(position, 4);
    position = 99;
    EXPECT_TRUE(ReadRecordLine(file, position, line, length));
    EXPECT_STREQ(line, "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(position, 6);

    // With a length of 0 the null block must not be touched.
    SukFile empty = {nullptr, 0};
    position = 0;
    EXPECT_TRUE(ReadCopyListLine(empty, position, line, length));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(position, 0);
}

// The offsets follow from the text: "title" and its line end take 7 bytes, the tag 5 and its line
// end 2, so reading goes on at 14. The key line has 11 + 2 bytes, which puts the closing tag at
// 27.
TEST(FindRecordSection, GivesTheTagsOffsetAndMovesPastItsLineEnd)
{
    SukFile file = {nullptr, 0};
    const string text = "title\n\n<REG>\n\n2SOFTWARE\\X\n\n<REG>\n\n<TYPE>";
    LoadedRecord loaded(file, text);

    int32_t position = 0;
    EXPECT_EQ(FindRecordSection(file, position, "<REG>", 5), 7);
    EXPECT_EQ(position, 14);
    // From there on the closing tag is the next hit.
    EXPECT_EQ(FindRecordSection(file, position, "<REG>", 5), 27);
    EXPECT_EQ(position, 34);
    // A tag at the very end: the position stops at the end, not past it.
    EXPECT_EQ(FindRecordSection(file, position, "<TYPE>", 6), 34);
    EXPECT_EQ(position, static_cast<int32_t>(text.size()));
    // No further hit: -1, the position at the end.
    position = 0;
    EXPECT_EQ(FindRecordSection(file, position, "<CHAR_FILE>", 11), -1);
    EXPECT_EQ(position, static_cast<int32_t>(text.size()));
    // A tag that runs over the end of the file is no hit.
    position = 0;
    // Only 6 bytes are left at offset 34, so comparing all 12 would read behind the block.
    EXPECT_EQ(FindRecordSection(file, position, "<TYPE>\n\nFULL", 12), -1);
    // The search is not tied to line starts.
    position = 0;
    // The move is the tag's length plus two, whatever those two bytes are: 1 + 3 + 2 = 6 lands on
    // the second line feed after "title".
    EXPECT_EQ(FindRecordSection(file, position, "itl", 3), 1);
    EXPECT_EQ(position, 6);
}

// The writer's text, read back line by line: what the uninstall needs of it is there.
TEST(RecordReadBack, ReadsWhatTheRecordWriterWrote)
{
    ScriptFixture script("<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave\\a.dat\r\n<SAVE_DATA>\r\n");
    std::vector<string> keys = {"2SOFTWARE\\Maker\\Game", "1Software\\ソフト"};
    // Filled by position, so a change in the order of the fields of RecordInputs would put these
    // strings in the wrong places.
    RecordInputs inputs = {"ブリムベイル", "C:\\Games\\ぷるえもなか", "Brimvale", "C:\\Programs",
                           "ブリムベイル", "C:\\Desktop", "ブリムベイル", "BrimvaleGameWindow",
                           false, &keys};
    string stored = EncodeUninstallRecord(BuildUninstallRecordText(inputs));
    ASSERT_EQ(stored.size(), 20047u);
    // The stored bytes are encoded, and the readers work on plain text, so this has to come before
    // the record is loaded.
    EncodeSukText(&stored[0], stored.size());
    LoadedRecord loaded(uninstallData, stored);

    int32_t position = 0;
    char line[recordLineSize];
    int32_t length = 0;
    std::vector<string> head;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ReadRecordLine(uninstallData, position, line, length));
        head.emplace_back(line, static_cast<size_t>(length));
    }
    EXPECT_EQ(head, (std::vector<string>{"ブリムベイル", "C:\\Games\\ぷるえもなか\\Brimvale",
                                         "C:\\Programs\\ブリムベイル", "C:\\Desktop\\ブリムベイル.lnk",
                                         "BrimvaleGameWindow"}));
    EXPECT_GE(FindRecordSection(uninstallData, position, "<REG>", 5), 0);
    std::vector<string> entries;
    // Looks at the current position without moving it, so the closing tag ends the loop and is not
    // taken for a key. The second condition ends it if that tag is absent.
    while (!RecordHasAt(uninstallData, position, "<REG>", 5) &&
           position < static_cast<int32_t>(uninstallData.length)) {
        ReadRecordLine(uninstallData, position, line, length);
        entries.emplace_back(line, static_cast<size_t>(length));
    }
    EXPECT_EQ(entries, keys);
    // Searches run forward only; starting over makes this check independent of where the key loop
    // stopped.
    position = 0;
    EXPECT_GE(FindRecordSection(uninstallData, position, "<TYPE>", 6), 0);
    ReadRecordLine(uninstallData, position, line, length);
    EXPECT_STREQ(line, "FULL");
}

}  // namespace
