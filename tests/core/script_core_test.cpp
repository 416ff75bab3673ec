/*
 * Exercises the script reader from the bottom up: single lines, the search for a tag or key,
 * settings read as text or number, the walk through a tagged section, and the include filter built
 * on such lists. The functions read the global script, which a ScriptFixture fills on construction
 * and frees on destruction, so the fixture has to exist before the first call and stay in scope.
 * Position is kept by the caller in a cursor, a byte offset that each call moves on. Lines are
 * kept up to 511 bytes, and many cases sit on that limit or on the end of the script.
 */
#include <gtest/gtest.h>

#include <limits.h>

#include <string>
#include <vector>

#include "config/script_core.h"
#include "tests/core/script_fixture.h"

namespace {

// Every line of the script from the start, as ReadScriptLine gives them.
std::vector<std::string> AllLines()
{
    // The loop ends only because each read moves the cursor forward, past the line end or to the
    // end of the script. A script that ends in CR LF therefore gives no extra empty line.
    std::vector<std::string> lines;
    int32_t cursor = 0;
    while (cursor < static_cast<int32_t>(script.length)) {
        char line[scriptLineSize];
        // -1 is no possible length, so a read that forgets to set it fails the comparison with
        // strlen below.
        int32_t length = -1;
        ReadScriptLine(cursor, line, length);
        EXPECT_EQ(length, static_cast<int32_t>(strlen(line)));
        lines.emplace_back(line, length);
    }
    return lines;
}

TEST(ReadScriptLine, OnlyCrLfEndsALine)
{
    // A CR or LF by itself is ordinary content, so "two\rstill two" stays one line, while two CR
    // LF pairs in a row give an empty line.
    ScriptFixture fixture("one\r\ntwo\rstill two\r\nthree\nstill three\r\n\r\nlast");
    EXPECT_EQ(AllLines(), (std::vector<std::string>{"one", "two\rstill two",
                                                    "three\nstill three", "", "last"}));
}

TEST(ReadScriptLine, MovesTheCursorPastTheLineEnd)
{
    // "ab" and its CR LF take offsets 0 to 3, so the next line starts at 4; "cd" ends at 6, the
    // length of the script.
    ScriptFixture fixture("ab\r\ncd");
    int32_t cursor = 0;
    char line[scriptLineSize];
    int32_t length = 0;
    ReadScriptLine(cursor, line, length);
    EXPECT_EQ(cursor, 4);
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(cursor, 6);
    // At the end of the script every further read is an empty line and the cursor stays.
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(cursor, 6);
}

TEST(ReadScriptLine, ALoneCrAtTheEndBelongsToTheLine)
{
    ScriptFixture fixture("x\r");
    EXPECT_EQ(AllLines(), (std::vector<std::string>{"x\r"}));
}

TEST(ReadScriptLine, ALongLineKeepsItsFirst511BytesAndIsPassedWhole)
{
    // The byte at index 510 is the last one kept and the one at 511 the first one dropped, so the
    // "b" and "c" there show a limit that is off by one.
    std::string longLine(600, 'a');
    longLine[510] = 'b';
    longLine[511] = 'c';
    ScriptFixture fixture(longLine + "\r\nnext\r\n");
    int32_t cursor = 0;
    char line[scriptLineSize];
    int32_t length = 0;
    ReadScriptLine(cursor, line, length);
    EXPECT_EQ(length, 511);
    EXPECT_EQ(std::string(line), longLine.substr(0, 511));
    // 600 bytes of line and 2 of CR LF: the dropped bytes are passed too, otherwise the next read
    // would return the rest of this line.
    EXPECT_EQ(cursor, 602);
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "next");
}

TEST(ReadScriptLine, ACursorOutsideTheScriptReadsNothingWrong)
{
    ScriptFixture fixture("ab\r\n");
    char line[scriptLineSize];
    int32_t length = 0;
    // A cursor past the end is pulled back to the script's length, here 4, and a negative one
    // counts as 0.
    int32_t cursor = 1000;
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(cursor, 4);
    cursor = -5;
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "ab");
}

TEST(ReadScriptLine, AnEmptyScriptGivesEmptyLines)
{
    ScriptFixture fixture("");
    // The old contents and the length of 7 have to be replaced even though there is nothing to
    // read.
    char line[scriptLineSize] = "junk";
    int32_t length = 7;
    int32_t cursor = 0;
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(cursor, 0);
}

TEST(FindInScript, MovesPastTheMatchAndOptionallyTheLineEnd)
{
    // The tag starts at offset 2 and has 5 bytes, so the cursor lands on 7, or on 9 when the CR LF
    // is skipped as well. A failed search leaves the cursor at the end of the script, so a caller
    // that wants to search again has to reset it.
    ScriptFixture fixture("xx<RUN>\r\nrun.exe\r\nKEY=v");
    int32_t cursor = 0;
    EXPECT_TRUE(FindInScript(cursor, "<RUN>", 5, false));
    EXPECT_EQ(cursor, 7);
    cursor = 0;
    EXPECT_TRUE(FindInScript(cursor, "<RUN>", 5, true));
    EXPECT_EQ(cursor, 9);
    // The search goes on from the cursor: the first match is behind it now.
    EXPECT_FALSE(FindInScript(cursor, "<RUN>", 5, true));
    EXPECT_EQ(cursor, static_cast<int32_t>(script.length));
}

TEST(FindInScript, AMatchMustLieWhollyInsideTheScript)
{
    // "KEY" fills offsets 4 to 6, and a fourth byte would lie at 7, outside the block that the
    // fixture allocates to the exact length.
    ScriptFixture fixture("abc KEY");
    int32_t cursor = 0;
    EXPECT_FALSE(FindInScript(cursor, "KEY=", 4, false));
    EXPECT_EQ(cursor, 7);
    cursor = 0;
    // The match ends at 7; adding 2 for the line end would give 9, so the cursor has to be held at
    // the script's length.
    EXPECT_TRUE(FindInScript(cursor, "KEY", 3, true));  // the skipped line end is missing
    EXPECT_EQ(cursor, 7);
}

struct SettingCase {
    const char *name;
    std::string scriptText;
    const char *key;
    std::string value;
    int32_t number;
};
void PrintTo(const SettingCase &c, std::ostream *os) { *os << c.name; }

class ScriptSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ScriptSetting, StringAndNumber)
{
    const SettingCase &c = GetParam();
    ScriptFixture fixture(c.scriptText);
    char value[scriptLineSize];
    // With the buffer filled, an absent key passes only if the function itself writes the empty
    // string.
    memset(value, 'x', sizeof value);
    int32_t keyLength = static_cast<int32_t>(strlen(c.key));
    EXPECT_EQ(GetScriptString(c.key, keyLength, value), static_cast<int32_t>(c.value.size()));
    EXPECT_EQ(std::string(value), c.value);
    EXPECT_EQ(GetScriptInt(c.key, keyLength), c.number);
}

// A key is found as plain text anywhere in the script, not just at the start of a line: "BRUSH="
// matches inside "XBRUSH=1,2,3" and hides the real setting below it. The number is read from the
// front of the value, skipping spaces and stopping at the first byte that is no digit, so "-12x"
// gives -12 and "abc" gives 0. A number too large for 32 bits becomes INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSetting,
    ::testing::Values(
        SettingCase{"firstOccurrenceWins", "A=1\r\nKEY=7\r\nKEY=8\r\n", "KEY=", "7", 7},
        SettingCase{"insideALongerName", "XBRUSH=1,2,3\r\nBRUSH=10,20,30\r\n", "BRUSH=",
                    "1,2,3", 1},
        SettingCase{"spacesKept", "KEY= 5 \r\n", "KEY=", " 5 ", 5},
        SettingCase{"letters", "KEY=abc\r\n", "KEY=", "abc", 0},
        SettingCase{"negative", "KEY=-12x\r\n", "KEY=", "-12x", -12},
        SettingCase{"saturates", "KEY=99999999999\r\n", "KEY=", "99999999999", INT32_MAX},
        SettingCase{"lastLineWithoutCrLf", "A=1\r\nKEY=42 tail", "KEY=", "42 tail", 42},
        SettingCase{"crInsideValue", "KEY=3\r4\r\n", "KEY=", "3\r4", 3},
        SettingCase{"emptyValue", "KEY=\r\nX=1\r\n", "KEY=", "", 0},
        SettingCase{"absent", "OTHER=1\r\n", "KEY=", "", 0},
        SettingCase{"emptyScript", "", "KEY=", "", 0},
        SettingCase{"midLine", "note: KEY=9 here\r\n", "KEY=", "9 here", 9}),
    [](const ::testing::TestParamInfo<SettingCase> &info) { return info.param.name; });

TEST(ScriptSetting, ALongValueKeepsItsFirst511Bytes)
{
    // The value is cut to 511 digits without an error, and the number still saturates instead of
    // wrapping round.
    ScriptFixture fixture("KEY=" + std::string(700, '7') + "\r\n");
    char value[scriptLineSize];
    EXPECT_EQ(GetScriptString("KEY=", 4, value), 511);
    EXPECT_EQ(std::string(value), std::string(511, '7'));
    EXPECT_EQ(GetScriptInt("KEY=", 4), INT32_MAX);
}

// Walks a section the way the registry and shortcut steps do.
std::vector<std::string> SectionEntries(const char *tag)
{
    std::vector<std::string> entries;
    int32_t cursor = 0;
    int32_t tagLength = static_cast<int32_t>(strlen(tag));
    if (!FindInScript(cursor, tag, tagLength, true))
        return entries;
    char entry[scriptLineSize];
    // The guard turns a walk that never reaches its end into a failed comparison after 100
    // entries, not a test that hangs.
    for (int guard = 0; guard < 100 && NextSectionEntry(entry, cursor, tag, tagLength); ++guard)
        entries.emplace_back(entry);
    return entries;
}

TEST(NextSectionEntry, WalksUpToTheClosingTag)
{
    // The blank line is an entry of its own with an empty text, so callers cannot take an empty
    // entry for the end of the section; only the return value tells.
    ScriptFixture fixture("head\r\n<RUN>\r\na.exe\r\n\r\nb\\c.exe\r\n<RUN>\r\nafter\r\n");
    EXPECT_EQ(SectionEntries("<RUN>"), (std::vector<std::string>{"a.exe", "", "b\\c.exe"}));
}

TEST(NextSectionEntry, StopsWithoutMovingAtTheClosingTag)
{
    ScriptFixture fixture("<RUN>\r\n<RUN>\r\n");
    // Offset 7 is just behind the first tag and its CR LF, where the closing tag begins. Not
    // moving means that a repeated call gives the same answer.
    int32_t cursor = 7;
    char entry[scriptLineSize];
    EXPECT_FALSE(NextSectionEntry(entry, cursor, "<RUN>", 5));
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(SectionEntries("<RUN>"), std::vector<std::string>{});
}

// The walking convention of every reader of lists: true while an entry is given.
TEST(NextSectionEntry, IsTrueWithAnEntryAndFalseAtTheClosingTag)
{
    // The false call also empties the entry, so "a.exe" does not linger in the caller's buffer.
    ScriptFixture fixture("<RUN>\r\na.exe\r\n<RUN>\r\n");
    int32_t cursor = 0;
    ASSERT_TRUE(FindInScript(cursor, "<RUN>", 5, true));
    char entry[scriptLineSize];
    EXPECT_TRUE(NextSectionEntry(entry, cursor, "<RUN>", 5));
    EXPECT_STREQ("a.exe", entry);
    EXPECT_FALSE(NextSectionEntry(entry, cursor, "<RUN>", 5));
    EXPECT_STREQ("", entry);
}

TEST(NextSectionEntry, TheEndOfTheScriptClosesASection)
{
    ScriptFixture fixture("<RUN>\r\na.exe\r\nb.exe");
    EXPECT_EQ(SectionEntries("<RUN>"), (std::vector<std::string>{"a.exe", "b.exe"}));
}

TEST(NextSectionEntry, AnAbsentTagIsAnEmptySection)
{
    // The ">" is part of the tag, which keeps "<RUNS>" from being taken for "<RUN>".
    ScriptFixture fixture("<RUNS>\r\n");
    EXPECT_EQ(SectionEntries("<RUN>"), std::vector<std::string>{});
}

struct FilterCase {
    const char *name;
    std::string scriptText;
    int32_t minimum;
    std::vector<const char *> included;
    std::vector<const char *> excluded;
};
void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.name; }

class InstallFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(InstallFilter, ExcludesEveryItemThatAnEntryBegins)
{
    const FilterCase &c = GetParam();
    // The minimum flag goes in twice: the fixture sets the global install type from it, and
    // IncludeInInstall gets it again as its argument, so the two agree in these cases.
    ScriptFixture fixture(c.scriptText, c.minimum);
    for (const char *item : c.included)
        EXPECT_TRUE(IncludeInInstall(item, c.minimum != 0)) << item;
    for (const char *item : c.excluded)
        EXPECT_FALSE(IncludeInInstall(item, c.minimum != 0)) << item;
}

// DirectX stands in both lists and movie only in the second, so an item such as "movie" shows
// which list was consulted.
const std::string bothLists =
    "<FULL>\r\nDirectX\r\n<FULL>\r\n<MINIMUM>\r\nDirectX\r\nmovie\r\n<MINIMUM>\r\n";

// An entry excludes each path that begins with it, whatever the case of its ASCII letters and
// without regard to folder borders: "movie" also drops "movies.dat", but not "mov" or
// "data\movie". An empty entry begins every path, so one blank line in a list excludes everything,
// while an absent or empty section excludes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallFilter,
    ::testing::Values(
        FilterCase{"minimumPrefixAndCase", bothLists, 1,
                   {"data\\movie", "mov", "Brimvale.exe", "prg\\movie"},
                   {"movie", "movie\\op.mpg", "MOVIE\\x.dat", "movies.dat", "directx\\a.cab"}},
        FilterCase{"fullUsesItsOwnList", bothLists, 0,
                   {"movie", "movie\\op.mpg", "data"},
                   {"DirectX", "DIRECTX\\DXSETUP.exe"}},
        FilterCase{"emptyEntryExcludesAll", "<FULL>\r\nx\r\n\r\n<FULL>\r\n", 0, {},
                   {"a", "b\\c", "x"}},
        FilterCase{"absentSectionIncludesAll", "<MINIMUM>\r\nmovie\r\n<MINIMUM>\r\n", 0,
                   {"movie", "a"}, {}},
        FilterCase{"emptySection", "<FULL>\r\n<FULL>\r\n", 0, {"a", ""}, {}},
        FilterCase{"sectionWithoutClosingTag", "<FULL>\r\nsave\r\nbgm", 0, {"se", "sav"},
                   {"save\\a", "bgm", "bgm01.ogg"}},
        FilterCase{"entryLongerThanThePath", "<FULL>\r\nmovie\\op.mpg\r\n<FULL>\r\n", 0,
                   {"movie", "movie\\op"}, {"movie\\op.mpg", "Movie\\OP.MPG"}},
        // ツ is 83 63 and イ is 83 43: the trail bytes are "c" and "C" and must not fold.
        FilterCase{"trailBytesAreNotFolded", "<FULL>\r\nツ\r\n<FULL>\r\n", 0, {"イ", "イ\\a"},
                   {"ツ", "ツ\\a.dat"}},
        FilterCase{"doubleByteEntry", "<FULL>\r\nソフト\\x\r\n<FULL>\r\n", 0,
                   {"ソフト", "ソフト\\y"}, {"ソフト\\x", "ソフト\\X.dat"}}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return info.param.name; });

TEST(InstallFilter, AnOverLongEntryDoesNotHideTheNextOne)
{
    // The entry is kept as 511 bytes, but the reader passes all 600, so the next entry is "movie"
    // and not the remaining 89 bytes.
    std::string longEntry(600, 'a');
    ScriptFixture fixture("<FULL>\r\n" + longEntry + "\r\nmovie\r\n<FULL>\r\n");
    EXPECT_FALSE(IncludeInInstall("movie", false));
    // 510 bytes are shorter than the kept entry, which therefore cannot begin them.
    EXPECT_TRUE(IncludeInInstall(std::string(510, 'a').c_str(), false));
    // The entry is compared by its first 511 bytes.
    EXPECT_FALSE(IncludeInInstall(std::string(511, 'a').c_str(), false));
    EXPECT_TRUE(IncludeInInstall("b", false));
}

}  // namespace
