// The conversions with the C library's iconv (glibc).
#include "tools/suk/text_codec.h"

#include <errno.h>
#include <iconv.h>

// Converts the whole text; false when iconv stops at a sequence it cannot convert.
static bool Convert(const char *to, const char *from, const std::string &in, std::string &out)
{
    out.clear();
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string buffer(in.size() * 4 + 16, '\0');
    char *inPointer = const_cast<char *>(in.data());
    size_t inLeft = in.size();
    char *outPointer = &buffer[0];
    size_t outLeft = buffer.size();
    bool ok = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1) &&
              iconv(converter, nullptr, nullptr, &outPointer, &outLeft) != static_cast<size_t>(-1);
    iconv_close(converter);
    if (ok)
        out.assign(buffer.data(), buffer.size() - outLeft);
    return ok;
}

bool Utf8LineToCp932(const std::string &line, std::string &cp932, std::string &problem)
{
    std::string wide;
    if (!Convert("UTF-32LE", "UTF-8", line, wide)) {
        problem = "not valid UTF-8";
        return false;
    }
    // glibc maps some characters onto the same CP932 bytes as others (the yen sign onto the
    // backslash, U+301C onto the full-width tilde): a character is held only when it comes
    // back unchanged.
    std::string back;
    if (!Convert("CP932", "UTF-8", line, cp932) || !Convert("UTF-8", "CP932", cp932, back) ||
        back != line) {
        problem = "a character that code page 932 cannot hold";
        return false;
    }
    return true;
}

bool Cp932LineToUtf8(const std::string &line, std::string &utf8, std::string &problem)
{
    if (!Convert("UTF-8", "CP932", line, utf8)) {
        problem = "bytes that are no code page 932 text";
        return false;
    }
    return true;
}
