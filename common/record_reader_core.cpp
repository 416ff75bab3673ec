#include "common/record_reader_core.h"

#include <string.h>

#include "config/cp932_core.h"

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

// The first offset from `at` on where the pair `byte byte` begins, wholly before `end`;
// `end` when there is none.
static int32_t NextPair(const SukFile &file, int32_t at, int32_t end, unsigned char byte)
{
    while (at + 1 < end) {
        const void *found = memchr(file.bytes + at, byte, static_cast<size_t>(end - 1 - at));
        if (found == nullptr)
            break;
        at = static_cast<int32_t>(static_cast<const unsigned char *>(found) - file.bytes);
        if (file.bytes[at + 1] == byte)
            return at;
        at += 2;  // the next byte is another, so no pair begins at it either
    }
    return end;
}

// Copies the line at `position` up to the first "\n\n" (or "\0\0" with `zeroPairEnds`).
static bool ReadLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength, bool zeroPairEnds)
{
    const int32_t end = RecordEnd(file);
    const int32_t start = ClampPosition(file, position);
    int32_t lineEnd = NextPair(file, start, end, '\n');
    // A zero pair ends the line when it comes before the line-feed pair.
    if (zeroPairEnds)
        lineEnd = NextPair(file, start, lineEnd, 0);
    // A longer line keeps the whole characters of its first 511 bytes and is not whole.
    const int32_t length = lineEnd - start;
    const char *bytes = reinterpret_cast<const char *>(file.bytes) + start;
    lineLength = static_cast<int32_t>(CutCp932(line, recordLineSize, bytes, static_cast<size_t>(length)));
    position = lineEnd < end ? lineEnd + 2 : end;
    return length <= recordLineSize - 1;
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
    if (position < 0 || textLength < 0 || static_cast<int64_t>(position) + textLength > RecordEnd(file))
        return false;
    return textLength == 0 || memcmp(file.bytes + position, text, static_cast<size_t>(textLength)) == 0;
}

int32_t FindRecordSection(const SukFile &file, int32_t &position, const char *tag, int32_t tagLength)
{
    const int32_t end = RecordEnd(file);
    for (int32_t at = ClampPosition(file, position); tagLength >= 0 && static_cast<int64_t>(at) + tagLength <= end;
         ++at) {
        // Only where the tag's first byte stands can the tag begin.
        if (tagLength > 0) {
            const void *first = memchr(file.bytes + at, static_cast<unsigned char>(tag[0]),
                                       static_cast<size_t>(end - tagLength + 1 - at));
            if (first == nullptr)
                break;
            at = static_cast<int32_t>(static_cast<const unsigned char *>(first) - file.bytes);
        }
        if (RecordHasAt(file, at, tag, tagLength)) {
            int64_t next = static_cast<int64_t>(at) + tagLength + 2;
            position = next > end ? end : static_cast<int32_t>(next);
            return at;
        }
    }
    position = end;
    return -1;
}
