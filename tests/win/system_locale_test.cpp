// The bench's system locale (BENCH_LOCALE): the code pages and locale the prefix gives a
// program, the character set of the system's fonts, and Japanese drawn in them.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

struct LocaleCase {
    const char *unixLocale;
    UINT ansiCodePage;
    UINT oemCodePage;
    LCID systemLocale;
    BYTE fontCharset;  // of the fonts a prefix made under the locale gives its windows
};

const LocaleCase localeCases[] = {
    {"ja_JP.UTF-8", 932, 932, 0x0411, SHIFTJIS_CHARSET},
    {"en_US.UTF-8", 1252, 437, 0x0409, ANSI_CHARSET},
    {"zh_CN.UTF-8", 936, 936, 0x0804, GB2312_CHARSET},
    {"ko_KR.UTF-8", 949, 949, 0x0412, HANGUL_CHARSET},
};

// The row of the run's locale (the bench's default when BENCH_LOCALE is not set).
const LocaleCase *RunLocale()
{
    const char *name = getenv("BENCH_LOCALE");
    if (!name || !*name)
        name = "ja_JP.UTF-8";
    for (const auto &c : localeCases)
        if (strcmp(c.unixLocale, name) == 0)
            return &c;
    ADD_FAILURE() << "BENCH_LOCALE=" << name << " has no row in this test's table";
    return nullptr;
}

NONCLIENTMETRICSW SystemFonts()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    return metrics;
}

// The pixels of one character drawn black on white in the font, 48 x 48.
std::vector<DWORD> Drawn(const LOGFONTW &face, wchar_t character)
{
    std::vector<DWORD> pixels;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectW(&face);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 48;
    info.bmiHeader.biHeight = -48;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!dc || !font || !bitmap) {
        ADD_FAILURE() << "no memory device, font or bitmap to draw in: " << GetLastError();
    } else {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT all = {0, 0, 48, 48};
        EXPECT_TRUE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        EXPECT_TRUE(TextOutW(dc, 2, 2, &character, 1));
        GdiFlush();
        const DWORD *p = static_cast<const DWORD *>(bits);
        pixels.assign(p, p + 48 * 48);
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (font)
        DeleteObject(font);
    if (dc)
        DeleteDC(dc);
    return pixels;
}

}  // namespace

TEST(SystemLocale, TheProgramGetsTheCodePagesAndLocaleOfTheBenchLocale)
{
    const LocaleCase *expected = RunLocale();
    ASSERT_NE(nullptr, expected);
    SCOPED_TRACE(expected->unixLocale);
    EXPECT_EQ(expected->ansiCodePage, GetACP());
    EXPECT_EQ(expected->oemCodePage, GetOEMCP());
    EXPECT_EQ(expected->systemLocale, GetSystemDefaultLCID());
    EXPECT_EQ(expected->systemLocale, GetUserDefaultLCID());
}

TEST(SystemLocale, ThePrefixWasMadeUnderTheBenchLocale)
{
    // A prefix keeps the fonts' character set of the locale wineboot ran under: a template
    // of another locale would give the windows Shift-JIS fonts under English, say.
    const LocaleCase *expected = RunLocale();
    ASSERT_NE(nullptr, expected);
    SCOPED_TRACE(expected->unixLocale);
    NONCLIENTMETRICSW fonts = SystemFonts();
    EXPECT_EQ(expected->fontCharset, fonts.lfMessageFont.lfCharSet);
    EXPECT_EQ(expected->fontCharset, fonts.lfCaptionFont.lfCharSet);
}

TEST(SystemLocale, TheSystemFontsDrawJapanese)
{
    // A character that no font of the chain has is drawn as the same empty box as any other:
    // distinct Japanese characters drawn alike are missing glyphs.
    const struct { wchar_t one, other; const char *what; } pairs[] = {
        {L'\x30A2', L'\x30A4', "katakana"},
        {L'\xFF71', L'\xFF72', "half-width katakana"},
        {L'\x6F22', L'\x5B57', "kanji"},
        {L'\x2460', L'\x2461', "circled digits"},
    };
    NONCLIENTMETRICSW fonts = SystemFonts();
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.what);
        std::vector<DWORD> one = Drawn(fonts.lfMessageFont, p.one);
        std::vector<DWORD> other = Drawn(fonts.lfMessageFont, p.other);
        ASSERT_FALSE(one.empty());
        EXPECT_NE(one, other) << "the message boxes' font has no glyph for them";
    }
}
