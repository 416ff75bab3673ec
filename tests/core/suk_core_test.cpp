/*
 * Checks the codec for stored text, the file name test that tells plain text from encoded, and the
 * release of a loaded file. EncodeSukText replaces each byte by its complement in place, so one
 * function both encodes and decodes, and every CodecCase runs in both directions.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "config/suk_core.h"

namespace {

// The text is passed by value because the encoding overwrites its buffer; the caller's string
// stays as it was.
std::string Encoded(std::string text)
{
    EncodeSukText(&text[0], text.size());
    return text;
}

struct CodecCase {
    const char *name;
    std::string plain;
    std::string stored;
};
// GoogleTest calls this to show a parameter, which keeps raw encoded bytes out of the test output.
void PrintTo(const CodecCase &c, std::ostream *os) { *os << c.name; }

class SukCodec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(SukCodec, StoresEachByteAsItsComplement)
{
    EXPECT_EQ(Encoded(GetParam().plain), GetParam().stored);
}

TEST_P(SukCodec, DecodingIsTheSameOperation)
{
    EXPECT_EQ(Encoded(GetParam().stored), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SukCodec,
    ::testing::Values(CodecCase{"letters", "abc", "\x9E\x9D\x9C"},
                      CodecCase{"crlf", "\r\n", "\xF2\xF5"},
                      CodecCase{"lflf", "\n\n", "\xF5\xF5"},
                      CodecCase{"zeroFill", std::string("\0\0", 2), "\xFF\xFF"},
                      CodecCase{"empty", "", ""},
                      CodecCase{"doubleByte", "ソ", "\x7C\xA3"}),
    [](const ::testing::TestParamInfo<CodecCase> &info) { return info.param.name; });

TEST(SukCodec, EncodesOnlyTheGivenCount)
{
    char buffer[] = {'a', 'b', 'c'};
    EncodeSukText(buffer, 2);
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(std::string(buffer, 3), "\x9E\x9D" "c");
}

TEST(SukCodec, RoundTripOfEveryByteValue)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    std::string stored = Encoded(all);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(static_cast<unsigned char>(stored[i]), 255 - i);
    EXPECT_EQ(Encoded(stored), all);
}

TEST(SukFileName, OnlyTxtNamesArePlainText)
{
    // Case does not matter, and only the end of the whole path counts, dot included.
    EXPECT_TRUE(IsPlainTextName("Install.txt"));
    EXPECT_TRUE(IsPlainTextName("D:\\disc\\INSTALL.TXT"));
    EXPECT_TRUE(IsPlainTextName(".txt"));
    EXPECT_FALSE(IsPlainTextName("Install.suk"));
    EXPECT_FALSE(IsPlainTextName("txt"));
    EXPECT_FALSE(IsPlainTextName("a.txt\\b.suk"));
    EXPECT_FALSE(IsPlainTextName("Install.txt.suk"));
    EXPECT_FALSE(IsPlainTextName(""));
}

TEST(SukFile, FreeEmptiesTheRecord)
{
    SukFile file = {static_cast<unsigned char *>(malloc(4)), 4};
    FreeSukFile(&file);
    // A pointer left behind would be released again by the second call.
    EXPECT_EQ(file.bytes, nullptr);
    EXPECT_EQ(file.length, 0u);
    FreeSukFile(&file);  // a second time is harmless
}

}  // namespace
