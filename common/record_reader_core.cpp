#include "common/record_reader_core.h"

#include <string.h>

// The file's length as a position.
static int32_t RecordEnd(const SukFile &file)
{
    if (file.bytes == nullptr)
        return 0;
    return file.length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(file.length);
}

static int32_t ClampPosition(const SukFile &file, int32_t position)
{
    if (position < 0)
        return 0;
    return position > RecordEnd(file) ? RecordEnd(file) : position;
}

// True when a two-byte line end (`first` then `second`) stands at `at`.
static bool PairAt(const SukFile &file, int32_t at, unsigned char first, unsigned char second)
{
    return at + 1 < RecordEnd(file) && file.bytes[at] == first && file.bytes[at + 1] == second;
}

// Copies the line at `position` up to the first "\n\n" (or "\0\0" with `zeroPairEnds`).
static bool ReadLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength,
                     bool zeroPairEnds)
{
    const int32_t end = RecordEnd(file);
    int32_t at = ClampPosition(file, position);
    int32_t count = 0;
    bool whole = true;
    while (at < end) {
        if (PairAt(file, at, '\n', '\n') || (zeroPairEnds && PairAt(file, at, 0, 0))) {
            at += 2;
            break;
        }
        if (count < recordLineSize - 1)
            line[count++] = static_cast<char>(file.bytes[at]);
        else
            whole = false;
        ++at;
    }
    line[count] = '\0';
    lineLength = count;
    position = at;
    return whole;
}

bool ReadCopyListLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength)
{
    return ReadLine(file, position, line, lineLength, true);
}

bool ReadRecordLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength)
{
    return ReadLine(file, position, line, lineLength, false);
}

bool RecordHasAt(const SukFile &file, int32_t position, const char *text, int32_t textLength)
{
    if (position < 0 || textLength < 0 ||
        static_cast<int64_t>(position) + textLength > RecordEnd(file))
        return false;
    return textLength == 0 || memcmp(file.bytes + position, text, static_cast<size_t>(textLength)) == 0;
}

int32_t FindRecordSection(const SukFile &file, int32_t &position, const char *tag,
                          int32_t tagLength)
{
    const int32_t end = RecordEnd(file);
    for (int32_t at = ClampPosition(file, position);
         tagLength >= 0 && static_cast<int64_t>(at) + tagLength <= end; ++at) {
        if (RecordHasAt(file, at, tag, tagLength)) {
            int64_t next = static_cast<int64_t>(at) + tagLength + 2;
            position = next > end ? end : static_cast<int32_t>(next);
            return at;
        }
    }
    position = end;
    return -1;
}
