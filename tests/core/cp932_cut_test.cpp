// The cut of CP932 text into a buffer that it does not fit: whole characters only, so that
// no cut text ends in a lone lead byte that the strict conversion would refuse whole. The
// texts are spelt in bytes so that the cases do not lean on the compiler's encoding.
#include <gtest/gtest.h>

#include <string.h>

#include <ostream>
#include <string>

#include "common/record_reader_core.h"
#include "common/run_state_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/script_core.h"
#include "tests/core/script_fixture.h"

namespace {

const std::string naga = "\x92\xB7";  // 長
const std::string a = "\x88\x9F";     // 亜: its trail byte 0x9F is in the lead bytes' range
const std::string so = "\x83\x5C";    // ソ: its trail byte is the backslash's
const std::string hyou = "\x95\x5C";  // 表: the same
const std::string kata = "\xB6";      // ｶ: half-width katakana, one byte, never a lead byte

std::string Repeated(const std::string &piece, size_t times, const std::string &start = "")
{
    std::string text = start;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct CutCase {
    const char *what;
    std::string text;
    size_t bufferSize;
    size_t kept;
};

std::ostream &operator<<(std::ostream &out, const CutCase &c)
{
    return out << c.what << " into " << c.bufferSize;
}

class Cp932Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cp932Cut, KeepsWholeCharactersOfTheTextsStart)
{
    const CutCase &c = GetParam();
    char out[600];
    memset(out, '#', sizeof out);
    const size_t kept = CutCp932(out, c.bufferSize, c.text.data(), c.text.size());
    EXPECT_EQ(c.kept, kept);
    EXPECT_EQ(c.text.substr(0, c.kept), std::string(out, strnlen(out, sizeof out)));
    EXPECT_EQ('\0', out[c.kept]) << "the cut is terminated";
    EXPECT_EQ('#', out[c.bufferSize]) << "nothing is written past the buffer";
    EXPECT_TRUE(IsWellFormedCp932(out)) << "no lone lead byte ends the cut";
}

// Cuts at 509, 510 and 511 bytes (buffers of 510, 511 and 512), with the character that
// would end the cut starting at an even and at an odd offset.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Cut,
    ::testing::Values(
        CutCase{"ASCII", std::string(600, 'a'), 510, 509}, CutCase{"ASCII", std::string(600, 'a'), 511, 510},
        CutCase{"ASCII", std::string(600, 'a'), 512, 511}, CutCase{"kanji", Repeated(naga, 300), 510, 508},
        CutCase{"kanji", Repeated(naga, 300), 511, 510}, CutCase{"kanji", Repeated(naga, 300), 512, 510},
        CutCase{"kanji after one ASCII byte", Repeated(naga, 300, "x"), 510, 509},
        CutCase{"kanji after one ASCII byte", Repeated(naga, 300, "x"), 511, 509},
        CutCase{"kanji after one ASCII byte", Repeated(naga, 300, "x"), 512, 511},
        CutCase{"kanji whose trail byte looks like a lead byte", Repeated(a, 300), 511, 510},
        CutCase{"kanji whose trail byte looks like a lead byte", Repeated(a, 300), 512, 510},
        CutCase{"kanji whose trail byte looks like a lead byte, odd", Repeated(a, 300, "x"), 512, 511},
        CutCase{"half-width katakana", Repeated(kata, 600), 510, 509},
        CutCase{"half-width katakana", Repeated(kata, 600), 511, 510},
        CutCase{"half-width katakana", Repeated(kata, 600), 512, 511},
        CutCase{"kanji after half-width katakana", Repeated(naga, 300, kata), 512, 511},
        CutCase{"kanji after half-width katakana", Repeated(naga, 300, kata), 511, 509},
        CutCase{"so", Repeated(so, 300), 510, 508}, CutCase{"so", Repeated(so, 300), 511, 510},
        CutCase{"so", Repeated(so, 300), 512, 510}, CutCase{"hyou after one byte", Repeated(hyou, 300, "x"), 510, 509},
        CutCase{"hyou after one byte", Repeated(hyou, 300, "x"), 511, 509},
        CutCase{"hyou after one byte", Repeated(hyou, 300, "x"), 512, 511},
        CutCase{"ASCII up to 509, then hyou", std::string(509, 'p') + hyou + hyou, 512, 511},
        CutCase{"ASCII up to 510, then so", std::string(510, 'p') + so, 512, 510},
        CutCase{"a text that fits is whole", Repeated(naga, 255), 512, 510},
        CutCase{"a text of 511 bytes fits", std::string(509, 'p') + so, 512, 511},
        CutCase{"the empty text", "", 512, 0}, CutCase{"a buffer of one byte", naga, 1, 0},
        CutCase{"a buffer of two bytes", naga + naga, 2, 0}, CutCase{"a buffer of three bytes", naga + naga, 3, 2}));

TEST(Cp932Cut, ABufferOfNoBytesIsLeftAlone)
{
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(0u, CutCp932(out, 0, "abc", 3));
    EXPECT_EQ('#', out[0]);
}

TEST(ReadScriptLine, ALongLineEndingInALeadByteAtByte511Keeps510AndIsPassedWhole)
{
    // 5 000 長 (10 000 bytes): byte 511 is the lead byte of the 256th.
    const std::string title = Repeated(naga, 5000);
    ScriptFixture fixture(title + "\r\nnext\r\n");
    int32_t cursor = 0;
    char line[scriptLineSize];
    int32_t length = 0;
    ReadScriptLine(cursor, line, length);
    EXPECT_EQ(510, length);
    EXPECT_EQ(title.substr(0, 510), std::string(line));
    EXPECT_EQ(static_cast<int32_t>(title.size()) + 2, cursor);
    ReadScriptLine(cursor, line, length);
    EXPECT_STREQ("next", line);
}

TEST(ReadScriptLine, ALongValueAfterItsKeyKeepsWholeCharacters)
{
    // A value of kanji after one ASCII byte fills all 511 bytes; without it byte 511 is a
    // lead byte and the value keeps 510.
    ScriptFixture fixture("TITLE=" + Repeated(naga, 400, "x") + "\r\nNEXT=1\r\n");
    char value[scriptLineSize];
    EXPECT_EQ(511, GetScriptString("TITLE=", value));
    EXPECT_EQ(Repeated(naga, 255, "x"), std::string(value));
    fixture.Load("TITLE=" + Repeated(naga, 400) + "\r\nNEXT=1\r\n");
    EXPECT_EQ(510, GetScriptString("TITLE=", value));
    EXPECT_EQ(Repeated(naga, 255), std::string(value));
    EXPECT_EQ(1, GetScriptInt("NEXT="));
}

TEST(RecordLines, ALongLineKeepsWholeCharactersAndIsMarkedCut)
{
    std::string bytes = Repeated(so, 300) + "\n\nnext\n\n";
    SukFile file{reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<uint32_t>(bytes.size())};
    int32_t position = 0;
    char line[recordLineSize];
    int32_t length = 0;
    EXPECT_FALSE(ReadRecordLine(file, position, line, length));
    EXPECT_EQ(510, length);
    EXPECT_EQ(Repeated(so, 255), std::string(line));
    EXPECT_TRUE(ReadRecordLine(file, position, line, length));
    EXPECT_STREQ("next", line);
}

TEST(FormatCut, ATextThatDoesNotFitIsCutAtWholeCharacters)
{
    const std::string title = Repeated(naga, 300);
    char text[512];
    EXPECT_FALSE(FormatCut(text, sizeof text, "%s", title.c_str()));
    EXPECT_EQ(title.substr(0, 510), std::string(text));
    EXPECT_FALSE(FormatCut(text, sizeof text, "x%s", title.c_str()));
    EXPECT_EQ("x" + title.substr(0, 510), std::string(text));
    EXPECT_TRUE(FormatCut(text, sizeof text, "%s%d", title.substr(0, 508).c_str(), 42));
    EXPECT_EQ(title.substr(0, 508) + "42", std::string(text));
}

TEST(CurrentFile, AShorterBufferGetsWholeCharacters)
{
    const std::string path = "C:\\" + Repeated(hyou, 40);
    SetCurrentFile(path.c_str());
    char out[9];
    GetCurrentFile(out, sizeof out);
    EXPECT_EQ("C:\\" + Repeated(hyou, 2), std::string(out));
    SetCurrentFile("");
}

}  // namespace
