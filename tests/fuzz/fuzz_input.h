// Splitting a fuzz target's input into the texts it feeds.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

// The next text of the input up to a zero byte (or its end); the input moves past it and
// its zero.
inline std::string TakeText(const uint8_t *&data, size_t &size)
{
    const uint8_t *zero = static_cast<const uint8_t *>(memchr(data, 0, size));
    const size_t length = zero ? static_cast<size_t>(zero - data) : size;
    std::string text(reinterpret_cast<const char *>(data), length);
    const size_t used = zero ? length + 1 : length;
    data += used;
    size -= used;
    return text;
}
