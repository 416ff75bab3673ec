// The script reader over arbitrary script bytes: lines, lookups, sections and the
// install-type filter must stay inside the script and inside their 512-byte buffers.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "config/cp932_core.h"
#include "config/script_core.h"
#include "config/suk_core.h"
#include "common/run_state_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Inputs are cut here (the runners also pass it as -max_len): room for a line past the
// 512-byte buffer and for sections around it, while the thirty-odd walks over the script
// that each input makes stay short.
enum { maxInputSize = 768 };

static void ReadEveryLine()
{
    int32_t cursor = 0;
    while (cursor < static_cast<int32_t>(script.length)) {
        char line[scriptLineSize];
        int32_t length = -1;
        int32_t before = cursor;
        ReadScriptLine(cursor, line, length);
        Check(length >= 0 && length < scriptLineSize && line[length] == '\0');
        Check(cursor > before && cursor <= static_cast<int32_t>(script.length));
        // The line is the start of the script's line; a cut one keeps whole characters and
        // as many as fit.
        Check(memcmp(line, script.bytes + before, static_cast<size_t>(length)) == 0);
        const unsigned char *passed = script.bytes + before;
        const int32_t span = cursor - before;
        const bool pairEnds = span >= 2 && passed[span - 2] == '\r' && passed[span - 1] == '\n';
        if (length < span - (pairEnds ? 2 : 0)) {
            int32_t at = 0;
            while (at < length)
                at += IsCp932LeadByte(passed[at]) ? 2 : 1;
            Check(at == length);
            Check(length == scriptLineSize - 1 || (length == scriptLineSize - 2 && IsCp932LeadByte(passed[length])));
        }
    }
}

static void WalkSection(const char *tag)
{
    int32_t tagLength = static_cast<int32_t>(strlen(tag));
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, tagLength, true))
        return;
    char entry[scriptLineSize];
    // Every entry moves the cursor forward, so the walk ends within `length` steps.
    for (uint32_t steps = 0; NextSectionEntry(entry, cursor, tag, tagLength); ++steps)
        Check(steps <= script.length);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    script.bytes = static_cast<unsigned char *>(malloc(size > 0 ? size : 1));
    if (size > 0)
        memcpy(script.bytes, data, size);
    script.length = static_cast<uint32_t>(size);

    ReadEveryLine();
    static const char *keys[] = {"BMP_STRETCH=", "DIRECTX_Ver=", "MOZI_HYOU=", "BRUSH=",
                                 "CASE_NAME=",   "FULL_KAZU=",   "MINI_KAZU=", "="};
    for (const char *key : keys) {
        char value[scriptLineSize];
        int32_t length = GetScriptString(key, static_cast<int32_t>(strlen(key)), value);
        Check(length >= 0 && length < scriptLineSize && value[length] == '\0');
        GetScriptInt(key, static_cast<int32_t>(strlen(key)));
    }
    static const char *tags[] = {"<FULL>", "<MINIMUM>", "<REG_F>", "<RUN>", "<SAVE_DATA>", ""};
    for (const char *tag : tags)
        WalkSection(tag);

    // A needle and an item path taken from the input itself, and a cursor anywhere.
    std::string text(reinterpret_cast<const char *>(data), size < 16 ? size : 16);
    int32_t cursor = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                                      static_cast<uint32_t>(data[3]) << 24)
                               : 0;
    FindInScript(cursor, text.data(), static_cast<int32_t>(text.size()), size % 2 == 0);
    Check(cursor >= 0 && cursor <= static_cast<int32_t>(script.length));
    std::string item(text.c_str());
    const char *items[] = {item.c_str(), "movie", "data\\movie", "DirectX\\DXSETUP.exe", ""};
    for (int32_t minimum = 0; minimum <= 1; ++minimum) {
        for (const char *path : items)
            IncludeInInstall(path, minimum != 0);
    }

    FreeSukFile(&script);
    return 0;
}
