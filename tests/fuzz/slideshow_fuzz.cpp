// The picture lists over arbitrary script bytes, and the slide show's due test over
// arbitrary counters: every entry stays inside its 512-byte buffer, the count never passes
// 255, entries agree with the list, and no counter arithmetic overflows.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "backdrop/slideshow_core.h"
#include "config/suk_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Inputs are cut here (the runners also pass it as -max_len): room for the 16 counter bytes,
// one list past its 255 entries (some 540 bytes of two-byte lines) or a line past the
// 512-byte buffer, and the other list beside it. The lists are read independently: an input
// with both past their cap would test nothing more, only double the thousand-odd line
// steps that the walks over one full list take.
enum { maxInputSize = 800 };

static void WalkList(const char *tag, int32_t tagLength, uint32_t extra)
{
    char first[512];
    uint8_t count = 0;
    if (!ReadPictureList(tag, tagLength, first, count))
        return;
    Check(strnlen(first, sizeof first) < sizeof first);
    Check(count <= maxPictureEntries);
    char entry[512];
    Check(ReadPictureEntry(tag, tagLength, 1, entry));
    Check(strcmp(first, entry) == 0);
    for (uint32_t number : {static_cast<uint32_t>(count), static_cast<uint32_t>(count) + 1, extra % 300}) {
        Check(ReadPictureEntry(tag, tagLength, number, entry));
        Check(strnlen(entry, sizeof entry) < sizeof entry);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 16)
        return 0;
    if (size > maxInputSize)
        size = maxInputSize;
    int32_t total, done;
    memcpy(&total, data, 4);
    memcpy(&done, data + 4, 4);
    uint8_t pictures = data[8];
    uint16_t index = static_cast<uint16_t>(data[9] | (data[10] & 1) << 8);
    double step = data[11] & 1 ? 0.0 : static_cast<double>(data[12]);
    DecideSlide(total, done, pictures, index, step);
    CentredOrigin(total, done);
    uint32_t extra = data[13];

    script.bytes = static_cast<unsigned char *>(malloc(size - 16 + 1));
    memcpy(script.bytes, data + 16, size - 16);
    script.length = static_cast<uint32_t>(size - 16);
    WalkList("<INSUT_BMP>", 11, extra);
    WalkList("<ANINSUT_BMP>", 13, extra);
    FreeSukFile(&script);
    return 0;
}
