/*
 * Checks the path and CP932 text helpers at the points where a byte-wise scan would go wrong:
 * characters such as 表 and ソ end in byte 5C, the same value as a backslash. Case tables drive the
 * separator, join and split tests, and the join table runs against both the plain and the shell
 * join. The other tests work at exact buffer limits, where one byte decides between success and a
 * refusal that leaves empty output. Several buffers are filled with 'x' first, so a zero found
 * later must have been written by the call under test.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "config/cp932_core.h"
#include "config/path_core.h"

namespace {

// Guards the rest of the tests. With UTF-8 literals ソ would be E3 82 BD, without any 5C byte, and
// the trail-byte cases would no longer test what they are there for.
TEST(Cp932Text, LiteralsAreCp932)
{
    // The tests below rely on the execution character set: these trail bytes are 5C.
    EXPECT_STREQ("表", "\x95\x5C");
    EXPECT_STREQ("ソ", "\x83\x5C");
}

struct SeparatorCase {
    // Owns its text because the long cases are built at run time; the plain pointers of JoinCase
    // are enough for literals.
    std::string path;
    bool needsSeparator;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// SeparatorCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const SeparatorCase &c, std::ostream *os) { *os << c.path.size() << " bytes"; }

class NeedsSeparatorTable : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(NeedsSeparatorTable, LooksAtTheLastCharacter)
{
    EXPECT_EQ(NeedsSeparator(GetParam().path.c_str()), GetParam().needsSeparator)
        << GetParam().path;
}

// An empty path wants a separator. The three long cases fix the limit: 512 bytes without a final
// backslash still give true, while 513 bytes give false although the last character is an 'a'.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsSeparatorTable,
    ::testing::Values(SeparatorCase{"", true}, SeparatorCase{"D:\\", false},
                      SeparatorCase{"D:\\Game", true}, SeparatorCase{"D:\\表", true},
                      SeparatorCase{"D:\\ゲームソ", true}, SeparatorCase{"D:\\表\\", false},
                      SeparatorCase{"\\", false}, SeparatorCase{"表\\\\", false},
                      SeparatorCase{std::string(512, 'a'), true},
                      SeparatorCase{std::string(511, 'a') + "\\", false},
                      SeparatorCase{std::string(513, 'a'), false}));

struct JoinCase {
    const char *first;
    const char *second;
    const char *joined;
};
void PrintTo(const JoinCase &c, std::ostream *os) { *os << c.second; }

class JoinPathTable : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTable, InsertsABackslashOnlyWhenNeeded)
{
    char out[512];
    ASSERT_TRUE(JoinPath(out, sizeof out, GetParam().first, GetParam().second));
    EXPECT_STREQ(out, GetParam().joined);
}

// Runs the same cases as the test above. The last two bytes are checked whatever the length of the
// text, so the zeros must reach the end of the buffer and not just follow the string.
TEST_P(JoinPathTable, TheShellJoinGivesTheSameText)
{
    char out[pathBufferSize];
    memset(out, 'x', sizeof out);
    ASSERT_TRUE(JoinShellPath(out, GetParam().first, GetParam().second));
    EXPECT_STREQ(out, GetParam().joined);
    EXPECT_EQ(out[sizeof out - 2], '\0');
    EXPECT_EQ(out[sizeof out - 1], '\0');
}

// An empty first part still gets a backslash, so "" and "x" give "\x". An empty second part leaves
// the folder with a trailing backslash.
INSTANTIATE_TEST_SUITE_P(Cases, JoinPathTable,
                         ::testing::Values(JoinCase{"D:\\", "data", "D:\\data"},
                                           JoinCase{"D:\\Game", "x.exe", "D:\\Game\\x.exe"},
                                           JoinCase{"D:\\表", "x", "D:\\表\\x"},
                                           JoinCase{"D:\\ソ\\", "x", "D:\\ソ\\x"},
                                           JoinCase{"", "x", "\\x"},
                                           JoinCase{"D:\\a", "", "D:\\a\\"}));

TEST(JoinPath, AResultThatDoesNotFitIsRefused)
{
    std::string first(300, 'f'), second(211, 's');
    char out[512];
    memset(out, 'x', sizeof out);
    // 300 + 1 + 210 = 511 bytes fit; one more does not.
    EXPECT_TRUE(JoinPath(out, sizeof out, first.c_str(), second.substr(0, 210).c_str()));
    EXPECT_EQ(strlen(out), 511u);
    EXPECT_FALSE(JoinPath(out, sizeof out, first.c_str(), second.c_str()));
    // A refused join leaves an empty string, not a cut path that could name some other file.
    EXPECT_STREQ(out, "");
    char tiny[4];
    // "ab\c" needs 4 bytes and a zero, one more than the buffer holds. "a\" brings its own
    // backslash, so "a\b" and its zero fill the 4 bytes exactly.
    EXPECT_FALSE(JoinPath(tiny, sizeof tiny, "ab", "c"));
    EXPECT_TRUE(JoinPath(tiny, sizeof tiny, "a\\", "b"));
    EXPECT_STREQ(tiny, "a\\b");
}

TEST(JoinShellPath, LeavesRoomForTheSecondZeroOfTheShellsList)
{
    const std::string first(300, 'f'), second(211, 's');
    char out[pathBufferSize];
    // 300 + 1 + 210 = 511 bytes fit a path buffer, but leave no second zero for the shell.
    ASSERT_TRUE(JoinPath(out, first.c_str(), second.substr(0, 210).c_str()));
    // Overwrites the successful join above, so that the zeros expected next can only come from the
    // failing call, which has to clear the whole buffer.
    memset(out, 'x', sizeof out);
    EXPECT_FALSE(JoinShellPath(out, first.c_str(), second.substr(0, 210).c_str()));
    EXPECT_EQ(std::string(sizeof out, '\0'), std::string(out, sizeof out));
    ASSERT_TRUE(JoinShellPath(out, first.c_str(), second.substr(0, 209).c_str()));
    // 300 + 1 + 209 = 510 bytes, which leaves exactly two bytes for the two zeros.
    EXPECT_EQ(strlen(out), sizeof out - 2);
    EXPECT_EQ(out[sizeof out - 1], '\0');
}

TEST(FormatFitting, TheArrayFormTakesTheArraysSize)
{
    char tiny[4];
    EXPECT_TRUE(FormatFitting(tiny, "%s", "abc"));
    EXPECT_STREQ(tiny, "abc");
    EXPECT_FALSE(FormatFitting(tiny, "%s", "abcd"));
    EXPECT_STREQ(tiny, "");
    // The shell form needs two zeros: "ab" takes 2 + 2 = 4 bytes and fits, "abc" would take 5.
    EXPECT_TRUE(FormatShellPath(tiny, "%s", "ab"));
    EXPECT_FALSE(FormatShellPath(tiny, "%s", "abc"));
    EXPECT_STREQ(tiny, "");
}

// The destination is first the second part, then the first part. Writing the output before both
// inputs have been read would destroy the text still to be copied.
TEST(JoinPath, TheDestinationMayBeAnInput)
{
    char buffer[512] = "data";
    ASSERT_TRUE(JoinPath(buffer, sizeof buffer, "D:\\", buffer));
    EXPECT_STREQ(buffer, "D:\\data");
    ASSERT_TRUE(JoinPath(buffer, sizeof buffer, buffer, "Brimvale.exe"));
    EXPECT_STREQ(buffer, "D:\\data\\Brimvale.exe");
}

struct SplitCase {
    const char *text;
    const char *first;
    const char *second;
};
void PrintTo(const SplitCase &c, std::ostream *os) { *os << strlen(c.text) << " bytes"; }

class SplitAtBackslashTable : public ::testing::TestWithParam<SplitCase> {};

// Later backslashes are dropped from the second part, so "a\b\c" gives "a" and "bc". Without a
// backslash the whole text becomes the first part and the call still succeeds.
TEST_P(SplitAtBackslashTable, SplitsAtTheFirstBackslashCharacter)
{
    char first[512] = {}, second[512] = {};
    ASSERT_TRUE(SplitAtBackslash(GetParam().text, first, sizeof first, second, sizeof second));
    EXPECT_STREQ(first, GetParam().first);
    EXPECT_STREQ(second, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAtBackslashTable,
    ::testing::Values(SplitCase{"prg\\game", "prg", "game"},
                      SplitCase{"a\\b\\c", "a", "bc"},
                      SplitCase{"game", "game", ""},
                      SplitCase{"\\x", "", "x"},
                      SplitCase{"x\\", "x", ""},
                      SplitCase{"", "", ""},
                      SplitCase{"ゲームソフト", "ゲームソフト", ""},
                      SplitCase{"ソフト\\表", "ソフト", "表"},
                      SplitCase{"表\\ソ\\x", "表", "ソx"}));

TEST(SplitAtBackslash, APartThatDoesNotFitEmptiesBoth)
{
    char first[4] = {}, second[4] = {};
    EXPECT_FALSE(SplitAtBackslash("abcd\\e", first, sizeof first, second, sizeof second));
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(second, "");
    // Here the first part would fit, yet it is emptied too: a failure never leaves half a result.
    EXPECT_FALSE(SplitAtBackslash("a\\bcde", first, sizeof first, second, sizeof second));
    EXPECT_STREQ(first, "");
    EXPECT_STREQ(second, "");
    EXPECT_TRUE(SplitAtBackslash("abc\\def", first, sizeof first, second, sizeof second));
}

// Unlike SplitAtBackslash, a text without a backslash is a failure here and both outputs are
// emptied, so a bare file name is not handed back in either part.
TEST(SplitAtLastBackslash, SplitsAtTheLastBackslashCharacterOrGivesNothing)
{
    const struct {
        const char *text;
        bool split;
        const char *before, *after;
    } cases[] = {
        {"C:\\P\\G\\AN\\uninstall1.exe", true, "C:\\P\\G\\AN", "uninstall1.exe"},
        {"C:\\D\\ソ.lnk", true, "C:\\D", "ソ.lnk"},
        {"表\\ソ", true, "表", "ソ"},
        {"x\\", true, "x", ""},
        {"\\x", true, "", "x"},
        {"ゲームソフト", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        char before[512], after[512];
        memset(before, 'x', sizeof before);
        memset(after, 'x', sizeof after);
        EXPECT_EQ(c.split, SplitAtLastBackslash(c.text, before, sizeof before, after, sizeof after));
        EXPECT_STREQ(c.before, before);
        EXPECT_STREQ(c.after, after);
    }
    char small[4];
    char other[4];
    EXPECT_FALSE(SplitAtLastBackslash("abcd\\e", small, sizeof small, other, sizeof other));
    EXPECT_STREQ("", small);
    EXPECT_STREQ("", other);
    EXPECT_FALSE(SplitAtLastBackslash("a\\bcde", small, sizeof small, other, sizeof other));
    EXPECT_STREQ("", small);
    EXPECT_TRUE(SplitAtLastBackslash("abc\\def", small, sizeof small, other, sizeof other));
}

// A share's root covers host and share: "\\host\share" is 2 + 4 + 1 + 5 = 12 bytes. If either name
// is empty there is no root and the length is 0.
TEST(PathRootLength, DriveOrShareNeverATrailByte)
{
    const struct {
        const char *path;
        size_t length;
    } cases[] = {
        {"C:\\Program Files", 2},   {"c:", 2},
        {"\\\\host\\share\\games", 12}, {"\\\\host\\share", 12},
        {"\\\\host", 0},              {"\\\\host\\", 0},
        {"\\\\\\x", 0},              {"games\\x", 0},
        {"", 0},                      {"\\\\表\\ソ\\x", 7},  // 表 and ソ end in the backslash byte
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.length, PathRootLength(c.path));
    }
}

// A match must end at a separator, either the folder's own last backslash or the next one in the
// path, and something must follow it. Otherwise the path comes back whole.
TEST(PathBelowFolder, GivesThePartBelowOrTheWholePath)
{
    const struct {
        const char *path, *folder, *below;
    } cases[] = {
        {"C:\\G\\AN\\CP_Data.suk", "C:\\G", "AN\\CP_Data.suk"},
        {"D:\\data\\bgm.dat", "D:\\", "data\\bgm.dat"},
        {"C:\\Games\\x", "C:\\G", "C:\\Games\\x"},   // a longer name is not below
        {"C:\\G", "C:\\G", "C:\\G"},                   // the folder itself
        {"C:\\G\\", "C:\\G", "C:\\G\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(c.below, PathBelowFolder(c.path, c.folder));
    }
}

TEST(Cp932Backslash, FindsOnlyBackslashCharacters)
{
    const char *text = "表\\ソ\\x";  // 95 5C 5C 83 5C 5C 78
    EXPECT_EQ(FindFirstBackslash(text), text + 2);
    EXPECT_EQ(FindLastBackslash(text), text + 5);
    EXPECT_EQ(FindFirstBackslash("表ソ"), nullptr);
    EXPECT_EQ(FindLastBackslash("表ソ"), nullptr);
    EXPECT_TRUE(EndsInBackslash("表\\"));
    EXPECT_FALSE(EndsInBackslash("表"));
    EXPECT_FALSE(EndsInBackslash(""));
    // A lead byte right before the end has no trail byte; the zero still ends the text.
    const char *cut = "\\\x95";
    // The bytes are 5C 95 00. Stepping two bytes for the lead byte would jump over the zero and
    // read past the text.
    EXPECT_EQ(FindLastBackslash(cut), cut);
    EXPECT_FALSE(EndsInBackslash(cut));
}

TEST(Cp932Compare, FoldsSingleByteLettersOnly)
{
    EXPECT_TRUE(Cp932EqualsIgnoreCase("Save\\DATA01.sav", "save\\data01.SAV"));
    // The trail bytes differ by 20 hex, just like 'c' and 'C', so folding byte by byte would make
    // these two characters equal.
    EXPECT_FALSE(Cp932EqualsIgnoreCase("ツ", "イ"));  // 83 63 and 83 43
    EXPECT_TRUE(Cp932EqualsIgnoreCase("ツa", "ツA"));
    EXPECT_FALSE(Cp932EqualsIgnoreCase("abc", "ab"));
    EXPECT_FALSE(Cp932EqualsIgnoreCase("ab", "abc"));
    EXPECT_TRUE(Cp932PrefixEqualsIgnoreCase("MOVIE\\x", "movie", 5));
    // The text ends before the 5 bytes to compare, so it cannot match, although its 3 bytes agree.
    EXPECT_FALSE(Cp932PrefixEqualsIgnoreCase("mov", "movie", 5));
    EXPECT_FALSE(Cp932PrefixEqualsIgnoreCase("[", "{", 1));  // not letters
}

}  // namespace

namespace {

TEST(Cp932Compare, ATextEndingInsideAPatternCharacterDoesNotMatch)
{
    // The pattern holds a lead byte followed by a zero byte (a script line may hold any
    // byte); the text ends after its own lead byte and must not be read further.
    const char pattern[] = {'\x95', '\0', 'a'};
    // Just two bytes long. Taking 95 00 as one matching character would lead on to a third byte
    // that lies outside the array.
    const char text[] = {'\x95', '\0'};
    EXPECT_FALSE(Cp932PrefixEqualsIgnoreCase(text, pattern, 3));
}

}  // namespace
