// The one conversion between the program's text and the platform's: CP932 inside (the
// script, the records, every narrow string of the program), UTF-16 for the platform's wide
// functions. Always code page 932 itself, never the system code page, so that the same bytes
// name the same file and folder on a machine of any locale.
//
// Nothing is silently changed: CP932 that is not well formed, and UTF-16 that CP932 can hold
// only by a default character or a best fit ("Café" as "Cafe", U+2217 as '*'), are refused.
// Nothing is cut either: a text that does not fit the buffer is refused. On any refusal the
// output is the empty text.
#pragma once
#include <stddef.h>

#include <string>

enum class TextConversion {
    Done,
    InvalidInput,      // CP932 bytes that are no character (a lone lead byte, an unassigned pair)
    DoesNotFit,        // the converted text and its terminator need a larger buffer
    NotRepresentable,  // UTF-16 that CP932 has no character of its own for
    PlatformError,     // the platform refused for another reason: see the thread's last error
};

// CP932 to UTF-16. `outChars` counts the terminator.
TextConversion WideFromCp932(const char *text, wchar_t *out, size_t outChars);
TextConversion WideFromCp932(const char *text, std::wstring &out);

// UTF-16 to CP932. `outBytes` counts the terminator.
TextConversion Cp932FromWide(const wchar_t *text, char *out, size_t outBytes);
TextConversion Cp932FromWide(const wchar_t *text, std::string &out);

// The wide form of a CP932 argument for a platform call: null stays null. False, with the
// thread's last error ERROR_NO_UNICODE_TRANSLATION, for bytes that are no CP932 text.
bool WideArgument(const char *text, std::wstring &wide, const wchar_t *&argument);

// The length of a converted text, or 0 with the thread's last error set for a refusal
// (ERROR_INSUFFICIENT_BUFFER for DoesNotFit, ERROR_NO_UNICODE_TRANSLATION otherwise), as
// the platform's calls that give a text report it.
unsigned long LengthOrLastError(TextConversion converted, const char *out);

// A text to show only, never to name anything by: CP932 that is not well formed (a lone
// lead byte) is converted as code page 932 converts it leniently, not refused. Empty when
// even that fails.
std::wstring WideFromCp932ForShowing(const char *text);
