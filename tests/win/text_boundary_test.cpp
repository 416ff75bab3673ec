// The conversion between the program's CP932 and the platform's UTF-16, under the platform's
// own code page 932 tables. The CP932 side of every case is spelt in bytes and the UTF-16
// side in code points, so that neither depends on how the compiler encodes literals.
#include "platform/text_boundary.h"

#include <gtest/gtest.h>

#include <string.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Every case below prints as what it is.
template <typename Case, typename = decltype(Case::what)>
std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << c.what;
}

struct SameText {
    const char *what;
    const char *cp932;
    const wchar_t *wide;
};

// Texts that cross the boundary and come back byte for byte.
const SameText sameTexts[] = {
    {"empty", "", L""},
    {"ASCII path", "C:\\Games\\a b.exe", L"C:\\Games\\a b.exe"},
    {"kanji and katakana", "\x83\x75\x83\x8A\x83\x80\x83\x78\x83\x43\x83\x8B", L"\u30D6\u30EA\u30E0\u30D9\u30A4\u30EB"},
    {"trail byte 0x5C (hyou, so, nou)", "\x95\x5C\\\x83\x5C\x83\x74\x83\x67\\\x94\x5C", L"\u8868\\\u30BD\u30D5\u30C8\\\u80FD"},
    {"half-width katakana", "\xBF\xCC\xC4.txt", L"\uFF7F\uFF8C\uFF84.txt"},
    {"circled one", "\x87\x40", L"\u2460"},
    {"0x8160 is the fullwidth tilde", "a\x81\x60z", L"a\uFF5Ez"},
    {"fullwidth asterisk stays itself", "\x81\x96", L"\uFF0A"},
    {"fullwidth question mark stays itself", "\x81\x48", L"\uFF1F"},
    {"fullwidth minus of 0x817C", "\x81\x7C", L"\uFF0D"},
    {"not sign of 0x81CA", "\x81\xCA", L"\uFFE2"},
    {"user-defined area", "\xF0\x40", L"\uE000"},
};

class SameTextTest : public ::testing::TestWithParam<SameText> {};

TEST_P(SameTextTest, CrossesBothWaysUnchanged)
{
    const SameText &c = GetParam();

    wchar_t wide[64];
    wmemset(wide, L'#', 64);
    ASSERT_EQ(WideFromCp932(c.cp932, wide, 64), TextConversion::Done);
    EXPECT_EQ(std::wstring(wide), c.wide);
    std::wstring wideString = L"old";
    ASSERT_EQ(WideFromCp932(c.cp932, wideString), TextConversion::Done);
    EXPECT_EQ(wideString, c.wide);

    char text[64];
    memset(text, '#', sizeof text);
    ASSERT_EQ(Cp932FromWide(c.wide, text, sizeof text), TextConversion::Done);
    EXPECT_EQ(std::string(text), c.cp932);
    std::string textString = "old";
    ASSERT_EQ(Cp932FromWide(c.wide, textString), TextConversion::Done);
    EXPECT_EQ(textString, c.cp932);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameTextTest, ::testing::ValuesIn(sameTexts));

struct OtherForm {
    const char *what;
    const char *cp932;
    const wchar_t *wide;
    const char *back;
};

// CP932 holds some characters twice; the platform's table gives one form back, so a name read
// in the other form is written back in different bytes (the same file on the drive).
const OtherForm otherForms[] = {
    {"NEC-selected IBM kanji comes back as IBM's", "\xED\x40", L"\u7E8A", "\xFA\x5C"},
    {"NEC approximately-equal comes back as JIS'", "\x87\x90", L"\u2252", "\x81\xE0"},
    {"IBM not sign comes back as JIS'", "\xEE\xF9", L"\uFFE2", "\x81\xCA"},
};

class OtherFormTest : public ::testing::TestWithParam<OtherForm> {};

TEST_P(OtherFormTest, ComesBackInThePlatformsForm)
{
    const OtherForm &c = GetParam();
    std::wstring wide;
    ASSERT_EQ(WideFromCp932(c.cp932, wide), TextConversion::Done);
    EXPECT_EQ(wide, c.wide);
    std::string back;
    ASSERT_EQ(Cp932FromWide(wide.c_str(), back), TextConversion::Done);
    EXPECT_EQ(back, c.back);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherFormTest, ::testing::ValuesIn(otherForms));

struct Refused {
    const char *what;
    const wchar_t *wide;
};

// UTF-16 that CP932 can hold only by a default character or a best fit: never a changed name.
const Refused notRepresentable[] = {
    {"accented letter (best fit e)", L"C:\\Caf\u00E9"},
    {"decomposed accent", L"C:\\Cafe\u0301"},
    {"hangul", L"C:\\\uAC8C\uC784"},
    {"emoji (a surrogate pair)", L"C:\\\U0001F3AE"},
    {"lone surrogate", L"a\xD800" L"b"},
    {"asterisk operator (best fit *)", L"a\u2217b"},
    {"small asterisk", L"a\uFE61b"},
    {"small question mark", L"a\uFE56b"},
    {"wave dash of other systems", L"a\u301Cb"},
    {"minus sign of other systems", L"a\u2212b"},
    {"double vertical line", L"\u2016"},
    {"pound sign", L"\u00A3"},
    {"one of many in a long name", L"\u30D6\u30EA\u30E0\u30D9\u30A4\u30EB\\setup\\\u00E9\\game.exe"},
};

class NotRepresentableTest : public ::testing::TestWithParam<Refused> {};

TEST_P(NotRepresentableTest, IsRefusedAndLeavesNothing)
{
    const Refused &c = GetParam();
    char text[64];
    memset(text, '#', sizeof text);
    EXPECT_EQ(Cp932FromWide(c.wide, text, sizeof text), TextConversion::NotRepresentable);
    EXPECT_EQ(text[0], '\0');
    std::string textString = "old";
    EXPECT_EQ(Cp932FromWide(c.wide, textString), TextConversion::NotRepresentable);
    EXPECT_EQ(textString, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NotRepresentableTest, ::testing::ValuesIn(notRepresentable));

struct Malformed {
    const char *what;
    const char *cp932;
};

// Bytes that are no CP932 text: the platform would otherwise make them U+30FB or '?'.
const Malformed malformed[] = {
    {"lead byte at the end", "abc\x81"},
    {"lead byte before a space", "\x81 x"},
    {"lead byte before a control byte", "\x95\x09"},
    {"unassigned pair", "a\x85\x40"},
    {"unassigned pair after good ones", "\x95\x5C\x83\x5C\xEB\x40"},
};

class MalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedTest, IsRefusedAndLeavesNothing)
{
    const Malformed &c = GetParam();
    wchar_t wide[64];
    wmemset(wide, L'#', 64);
    EXPECT_EQ(WideFromCp932(c.cp932, wide, 64), TextConversion::InvalidInput);
    EXPECT_EQ(wide[0], L'\0');
    std::wstring wideString = L"old";
    EXPECT_EQ(WideFromCp932(c.cp932, wideString), TextConversion::InvalidInput);
    EXPECT_EQ(wideString, L"");
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTest, ::testing::ValuesIn(malformed));

struct Fit {
    const char *what;
    const char *cp932;
    const wchar_t *wide;
    int slack;  // the buffer's size beside the text and its terminator
};

// Buffers of exactly the size and of one less; what does not fit is refused, never cut, and
// nothing is written past the size given.
const Fit fits[] = {
    {"ASCII, exact", "abc", L"abc", 0},
    {"ASCII, one short", "abc", L"abc", -1},
    {"double-byte, exact", "\x95\x5C\x83\x5C", L"\u8868\u30BD", 0},
    {"double-byte, one short", "\x95\x5C\x83\x5C", L"\u8868\u30BD", -1},
    {"half-width katakana, exact", "\xBF\xCC\xC4", L"\uFF7F\uFF8C\uFF84", 0},
    {"half-width katakana, one short", "\xBF\xCC\xC4", L"\uFF7F\uFF8C\uFF84", -1},
    {"empty, exact", "", L"", 0},
    {"empty, no room at all", "", L"", -1},
};

class FitTest : public ::testing::TestWithParam<Fit> {};

TEST_P(FitTest, ToWide)
{
    const Fit &c = GetParam();
    size_t size = wcslen(c.wide) + 1 + c.slack;
    std::vector<wchar_t> buffer(size + 4, L'#');
    TextConversion result = WideFromCp932(c.cp932, buffer.data(), size);
    if (c.slack >= 0) {
        ASSERT_EQ(result, TextConversion::Done);
        EXPECT_EQ(std::wstring(buffer.data()), c.wide);
    } else {
        ASSERT_EQ(result, TextConversion::DoesNotFit);
        if (size > 0) {
            EXPECT_EQ(buffer[0], L'\0');
        }
    }
    for (size_t i = size; i < buffer.size(); i++)
        EXPECT_EQ(buffer[i], L'#') << "written at " << i;
}

TEST_P(FitTest, ToCp932)
{
    const Fit &c = GetParam();
    size_t size = strlen(c.cp932) + 1 + c.slack;
    std::vector<char> buffer(size + 4, '#');
    TextConversion result = Cp932FromWide(c.wide, buffer.data(), size);
    if (c.slack >= 0) {
        ASSERT_EQ(result, TextConversion::Done);
        EXPECT_EQ(std::string(buffer.data()), c.cp932);
    } else {
        ASSERT_EQ(result, TextConversion::DoesNotFit);
        if (size > 0) {
            EXPECT_EQ(buffer[0], '\0');
        }
    }
    for (size_t i = size; i < buffer.size(); i++)
        EXPECT_EQ(buffer[i], '#') << "written at " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTest, ::testing::ValuesIn(fits));

// A text that is both refused and too long gives the cause the caller can tell the player:
// that it cannot be held, not that the buffer is short.
TEST(TextBoundaryCause, RefusalComesBeforeTheSize)
{
    char text[2];
    EXPECT_EQ(Cp932FromWide(L"C:\\Caf\u00E9", text, sizeof text), TextConversion::NotRepresentable);
    wchar_t wide[2];
    EXPECT_EQ(WideFromCp932("abc\x81", wide, 2), TextConversion::InvalidInput);
}

}  // namespace
