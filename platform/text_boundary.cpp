/*
 * Converts text between CP932 and UTF-16 in two passes: a measuring call gets the size and refuses
 * text it cannot carry over exactly, then a writing call fills a buffer known to be large enough.
 * The fixed-buffer and string forms share the same measure and write helpers and differ in how
 * they find room. WideArgument and LengthOrLastError turn a result into the platform's own
 * convention, a failed call with a last error. WideFromCp932ForShowing stands apart, as it
 * converts in one lenient mode without these helpers.
 */
#include "platform/text_boundary.h"

#include <windows.h>
#include <limits.h>
#include <string.h>

namespace {

const UINT textCodePage = 932;

TextConversion CauseOf(DWORD error)
{
    switch (error) {
    case ERROR_NO_UNICODE_TRANSLATION:
        return TextConversion::InvalidInput;
    case ERROR_INSUFFICIENT_BUFFER:
        return TextConversion::DoesNotFit;
    default:
        return TextConversion::PlatformError;
    }
}

// The conversion calls count in int. A plain cast of 3,000,000,000 would turn negative and make
// any text look too long, so larger sizes are capped at INT_MAX.
int BufferLimit(size_t size)
{
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

// The wide characters the text needs, its terminator counted. The measure already checks
// every byte pair, so a text that is not well formed is refused before anything is written.
TextConversion MeasureWide(const char *text, int &needed)
{
    needed = MultiByteToWideChar(textCodePage, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    return needed > 0 ? TextConversion::Done : CauseOf(GetLastError());
}

TextConversion WriteWide(const char *text, wchar_t *out, int needed)
{
    int written = MultiByteToWideChar(textCodePage, MB_ERR_INVALID_CHARS, text, -1, out, needed);
    if (written == needed)
        return TextConversion::Done;
    // A written count that is neither 0 nor the measured one comes from a call that did not fail,
    // so the last error would be stale and is not read.
    TextConversion cause = written == 0 ? CauseOf(GetLastError()) : TextConversion::PlatformError;
    out[0] = L'\0';
    return cause;
}

// The bytes the text needs, its terminator counted. Without best fit a character that has
// no CP932 form of its own becomes the default character, and `usedDefault` tells.
TextConversion MeasureCp932(const wchar_t *text, int &needed)
{
    BOOL usedDefault = FALSE;
    needed = WideCharToMultiByte(textCodePage, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, &usedDefault);
    // Zero is tested first, because `usedDefault` means something only after a call that
    // succeeded.
    if (needed == 0)
        return CauseOf(GetLastError());
    return usedDefault ? TextConversion::NotRepresentable : TextConversion::Done;
}

TextConversion WriteCp932(const wchar_t *text, char *out, int needed)
{
    BOOL usedDefault = FALSE;
    int written = WideCharToMultiByte(textCodePage, WC_NO_BEST_FIT_CHARS, text, -1, out, needed, nullptr, &usedDefault);
    TextConversion cause = TextConversion::Done;
    if (written == 0)
        cause = CauseOf(GetLastError());
    else if (usedDefault)
        cause = TextConversion::NotRepresentable;
    else if (written != needed)
        cause = TextConversion::PlatformError;
    // A default character may already stand in `out` here, so every failure empties it. `needed`
    // is at least 1 after a good measure, so out[0] exists.
    if (cause != TextConversion::Done)
        out[0] = '\0';
    return cause;
}

}  // namespace

TextConversion WideFromCp932(const char *text, wchar_t *out, size_t outChars)
{
    // Emptied before measuring, so that an early return leaves the empty text. With `outChars` 0
    // there is no room even for that, and the size test below refuses, since `needed` is at least
    // 1.
    if (outChars > 0)
        out[0] = L'\0';
    int needed = 0;
    TextConversion measured = MeasureWide(text, needed);
    if (measured != TextConversion::Done)
        return measured;
    // `needed` counts the terminator: "abc" needs 4, so a buffer of 3 is refused and one of 4 is
    // filled exactly.
    if (needed > BufferLimit(outChars))
        return TextConversion::DoesNotFit;
    return WriteWide(text, out, needed);
}

TextConversion WideFromCp932(const char *text, std::wstring &out)
{
    out.clear();
    int needed = 0;
    TextConversion measured = MeasureWide(text, needed);
    if (measured != TextConversion::Done)
        return measured;
    out.resize(needed);
    TextConversion written = WriteWide(text, &out[0], needed);
    // The string was sized to let the call write its terminator, which is now dropped: "abc" was
    // measured as 4 and ends with size 3.
    out.resize(written == TextConversion::Done ? needed - 1 : 0);
    return written;
}

TextConversion Cp932FromWide(const wchar_t *text, char *out, size_t outBytes)
{
    if (outBytes > 0)
        out[0] = '\0';
    int needed = 0;
    TextConversion measured = MeasureCp932(text, needed);
    if (measured != TextConversion::Done)
        return measured;
    if (needed > BufferLimit(outBytes))
        return TextConversion::DoesNotFit;
    return WriteCp932(text, out, needed);
}

TextConversion Cp932FromWide(const wchar_t *text, std::string &out)
{
    out.clear();
    int needed = 0;
    TextConversion measured = MeasureCp932(text, needed);
    if (measured != TextConversion::Done)
        return measured;
    out.resize(needed);
    TextConversion written = WriteCp932(text, &out[0], needed);
    out.resize(written == TextConversion::Done ? needed - 1 : 0);
    return written;
}

bool WideArgument(const char *text, std::wstring &wide, const wchar_t *&argument)
{
    argument = nullptr;
    if (!text)
        return true;
    if (WideFromCp932(text, wide) != TextConversion::Done) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    // `argument` points into `wide`, so the caller must keep `wide` alive and unchanged until the
    // platform call returns.
    argument = wide.c_str();
    return true;
}

// `out` is read only for Done. An empty text that converted also gives 0, but no last error is set
// for it here.
unsigned long LengthOrLastError(TextConversion converted, const char *out)
{
    switch (converted) {
    case TextConversion::Done:
        return static_cast<unsigned long>(strlen(out));
    case TextConversion::DoesNotFit:
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    default:
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
}

std::wstring WideFromCp932ForShowing(const char *text)
{
    // Passing the length instead of -1 keeps the terminator out of the result, so nothing has to
    // be trimmed. An empty text makes the measure give 0 and comes back empty.
    const int bytes = static_cast<int>(strnlen(text, INT_MAX));
    const int length = MultiByteToWideChar(textCodePage, 0, text, bytes, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(textCodePage, 0, text, bytes, &wide[0], length) != length)
        return std::wstring();
    return wide;
}
