// The conversions with the Windows code page functions.
#include "tools/suk/text_codec.h"

#include <windows.h>

#include <vector>

// Converts one line between UTF-8 and code page 932 by way of UTF-16, since Windows converts a
// code page only to or from wide characters. Both public functions first call ToWide, which
// rejects malformed input, then encode the wide text in the other code page. Each conversion calls
// the platform twice: without a buffer to learn the length, then to fill one of that size.
static bool ToWide(UINT codePage, const std::string &in, std::vector<wchar_t> &wide)
{
    wide.clear();
    // The platform call treats a length of zero as an error, so an empty line has to succeed
    // before it.
    if (in.empty())
        return true;
    int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(),
                                    static_cast<int>(in.size()), nullptr, 0);
    if (count <= 0)
        return false;
    wide.resize(count);
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(),
                               static_cast<int>(in.size()), wide.data(), count) == count;
}

bool Utf8LineToCp932(const std::string &line, std::string &cp932, std::string &problem)
{
    cp932.clear();
    std::vector<wchar_t> wide;
    if (!ToWide(CP_UTF8, line, wide)) {
        problem = "not valid UTF-8";
        return false;
    }
    if (wide.empty())
        return true;
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character missing from the code page could become a lookalike
    // and leave usedDefault unset.
    int count = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    &usedDefault);
    if (count > 0) {
        // For U+3042, three UTF-8 bytes became one wide character, and count is 2 here.
        cp932.resize(count);
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                            &cp932[0], count, nullptr, &usedDefault);
    }
    if (count <= 0 || usedDefault) {
        problem = "a character that code page 932 cannot hold";
        return false;
    }
    return true;
}

bool Cp932LineToUtf8(const std::string &line, std::string &utf8, std::string &problem)
{
    utf8.clear();
    std::vector<wchar_t> wide;
    if (!ToWide(932, line, wide)) {
        problem = "bytes that are no code page 932 text";
        return false;
    }
    if (wide.empty())
        return true;
    int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
    utf8.resize(count > 0 ? count : 0);
    if (count > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0],
                            count, nullptr, nullptr);
    return true;
}
