// The copy list's index gives the scan's answers: the same table, asked both ways.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/record_fixture.h"
#include "uninstall/keep_rules_core.h"

namespace {

using std::string;

// Puts the same question to the plain scan, to the index and to IsCopiedFile without an index, and
// expects one answer. Letters match in either case, a line has to match as a whole, and what
// follows the closing line does not count.
TEST(CopyListIndex, AnswersAsTheScanDoes)
{
    // Lists with zero bytes are given with their length, since a string made from the bare literal
    // would stop at the first zero. In the row with a zero inside the line, 6 + 1 + 3 + 2 = 12
    // bytes.
    const struct {
        const char *name;
        string list;
        const char *path;
        bool copied;
    } cases[] = {
        {"listed", "C:\\G\\a.dat\n\n<END>\n\n", "C:\\G\\a.dat", true},
        {"other letter case", "C:\\G\\A.DAT\n\n<END>\n\n", "c:\\g\\a.dat", true},
        {"no closing line: the file's end ends the list", "C:\\G\\x\n\nC:\\G\\a.dat", "C:\\G\\a.dat", true},
        {"zero padding ends a line", string("C:\\G\\a.dat\0\0<END>\n\n", 20), "C:\\G\\a.dat", true},
        {"after the closing line", "<END>\n\nC:\\G\\a.dat\n\n", "C:\\G\\a.dat", false},
        {"a line that begins with the path", "C:\\G\\a.dat2\n\n", "C:\\G\\a.dat", false},
        {"a line that the path begins with", "C:\\G\\a.da\n\n", "C:\\G\\a.dat", false},
        {"a zero byte inside the line", string("C:\\G\\a\0dat\n\n", 12), "C:\\G\\a", false},
        {"an empty list", "", "C:\\G\\a.dat", false},
        // ツ (83 63) and イ (83 43): trail bytes that differ only as letters are not folded.
        {"a trail byte is not a letter", "C:\\ツ.dat\n\n<END>\n\n", "C:\\イ.dat", false},
        {"double-byte names", "C:\\表\\ソ.dat\n\n<END>\n\n", "C:\\表\\ソ.DAT", true},
        {"a cut line names no file", "C:\\" + string(597, 'a') + "\n\n<END>\n\n", nullptr, false},
        {"one of many", "C:\\G\\c\n\nC:\\G\\b\n\nC:\\G\\a\n\nC:\\G\\d\n\n<END>\n\n", "C:\\G\\A", true},
        {"an empty line answers the empty path", "C:\\G\\a\n\n\n\n<END>\n\n", "", true},
        {"no empty line", "C:\\G\\a\n\n<END>\n\n", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedRecord copied(copyList, c.list);
        // The row without a path asks for the first 511 characters of its 600-character line, as
        // much as a 512-byte buffer can hold. The line must not answer to that shortened form.
        const string path = c.path ? c.path : ("C:\\" + string(508, 'a'));
        EXPECT_EQ(c.copied, IsCopiedFileByScan(path.c_str())) << "scan";
        // The index is built from the list loaded at this moment, so the record has to be in place
        // first.
        BuildCopyListIndex();
        EXPECT_EQ(c.copied, IsCopiedFile(path.c_str())) << "index";
        // Freed before the next case loads another list, which this index would not describe.
        FreeCopyListIndex();
        EXPECT_EQ(c.copied, IsCopiedFile(path.c_str())) << "scan again once the index is freed";
    }
}

// A list of `count` lines, each `length` bytes, then the closing line.
static string ListOfLines(size_t count, size_t length)
{
    string list;
    for (size_t i = 0; i < count; ++i) {
        string line = std::to_string(i);
        // Pads or cuts to the exact length: "12" at 8 becomes "12xxxxxx". The lines stay distinct
        // as long as the number fits, so one-byte lines stop at nine.
        line.resize(length, 'x');
        list += line + "\n\n";
    }
    return list + "<END>\n\n";
}

TEST(CopyListIndex, HoldsAtMostTwiceTheList)
{
    // The sizes strain the bound from both ends. Nine one-byte lines make a list of 9 * 3 + 7 = 34
    // bytes, which leaves the index 68. The 2000 line feeds are 1000 empty lines, where nearly all
    // the space would go to bookkeeping.
    const struct {
        const char *name;
        string list;
    } cases[] = {
        {"one-byte lines", ListOfLines(9, 1)},
        {"short lines", ListOfLines(1000, 8)},
        {"paths of an installation", ListOfLines(20000, 60)},
        {"the longest lines", ListOfLines(50, 508)},
        {"empty lines", string(2000, '\n') + "<END>\n\n"},
        {"no lines", "<END>\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedRecord copied(copyList, c.list);
        BuildCopyListIndex();
        EXPECT_LE(CopyListIndexBytes(), 2 * c.list.size());
        FreeCopyListIndex();
        EXPECT_EQ(0u, CopyListIndexBytes());
    }
    // The upper bound alone would also pass for an index that stored nothing. Here it must exceed
    // the 2000 bytes of the lines' own text.
    LoadedRecord copied(copyList, ListOfLines(100, 20));
    BuildCopyListIndex();
    EXPECT_GT(CopyListIndexBytes(), 100u * 20u) << "the index holds the lines";
    FreeCopyListIndex();
}

}  // namespace
