// Bounded formatting into the fixed text and path buffers.
#pragma once
#include <stddef.h>

// Clears the `size` bytes of `out` and formats into them. False, with `out` all zeros,
// when the text does not fit: a cut path would name another file, so it is never used.
bool FormatFitting(char *out, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// The same for a path handed to the shell's file operation, whose path lists end in two
// zero bytes: the text must leave the last two bytes of the buffer zero.
bool FormatShellPath(char *out, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// Clears and formats like FormatFitting, but a text that does not fit stays cut at the
// buffer's size: for a text that is only shown, never acted on as a path.
bool FormatCut(char *out, size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
