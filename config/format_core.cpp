#include "config/format_core.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "config/cp932_core.h"

// `room` counts the terminating zero and may be less than `size`: with size 8 and room 7, six
// characters fit and the last two bytes stay zero.
static bool FormatInto(char *out, size_t size, size_t room, const char *format, va_list arguments)
{
    if (size == 0)
        return false;
    memset(out, 0, size);
    int written = vsnprintf(out, room, format, arguments);
    // vsnprintf returns the length of the whole text without its zero, so a result equal to `room`
    // is already cut.
    if (written < 0 || static_cast<size_t>(written) >= room) {
        memset(out, 0, size);
        return false;
    }
    return true;
}

bool FormatFittingList(char *out, size_t size, const char *format, va_list arguments)
{
    return FormatInto(out, size, size, format, arguments);
}

bool FormatShellPathList(char *out, size_t size, const char *format, va_list arguments)
{
    // Below two bytes the call fails without touching the buffer.
    return size >= 2 && FormatInto(out, size, size - 1, format, arguments);
}

bool FormatFitting(char *out, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    bool fits = FormatFittingList(out, size, format, arguments);
    va_end(arguments);
    return fits;
}

bool FormatShellPath(char *out, size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    bool fits = FormatShellPathList(out, size, format, arguments);
    va_end(arguments);
    return fits;
}

bool FormatCut(char *out, size_t size, const char *format, ...)
{
    if (size == 0)
        return false;
    memset(out, 0, size);
    va_list arguments, measuring;
    va_start(arguments, format);
    va_copy(measuring, arguments);
    const int needed = vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (needed < 0) {
        va_end(arguments);
        return false;
    }
    // The whole text first, so that the cut knows where its characters end.
    std::string whole(static_cast<size_t>(needed) + 1, '\0');
    vsnprintf(&whole[0], whole.size(), format, arguments);
    va_end(arguments);
    return CutCp932(out, size, whole.data(), static_cast<size_t>(needed)) == static_cast<size_t>(needed);
}
