// Bounded formatting into the fixed text and path buffers.
#pragma once
#include <stdarg.h>
#include <stddef.h>

// Clears the `size` bytes of `out` and formats into them. False, with `out` all zeros,
// when the text does not fit: a cut path would name another file, so it is never used.
bool FormatFitting(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
template <size_t size>
bool FormatFitting(char (&out)[size], const char *format, ...) __attribute__((format(printf, 2, 3)));

// The same for a path handed to the shell's file operation, whose path lists end in two
// zero bytes: the text must leave the last two bytes of the buffer zero.
bool FormatShellPath(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
template <size_t size>
bool FormatShellPath(char (&out)[size], const char *format, ...) __attribute__((format(printf, 2, 3)));

// Clears and formats like FormatFitting, but a text that does not fit stays cut at the
// buffer's size, whole characters only (CutCp932): for a text that is only shown, never
// acted on as a path. False when the text was cut.
bool FormatCut(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The forms above with their `va_list`, for the overloads that take the array itself.
bool FormatFittingList(char *out, size_t size, const char *format, va_list arguments);
bool FormatShellPathList(char *out, size_t size, const char *format, va_list arguments);

template <size_t size> bool FormatFitting(char (&out)[size], const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool fits = FormatFittingList(out, size, format, arguments);
    va_end(arguments);
    return fits;
}

template <size_t size> bool FormatShellPath(char (&out)[size], const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool fits = FormatShellPathList(out, size, format, arguments);
    va_end(arguments);
    return fits;
}
