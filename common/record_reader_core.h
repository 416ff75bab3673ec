// Reading the loaded uninstall record back: the copy list ("CP_Data.suk") and the uninstall
// data ("AN_Data.suk"), decoded SukFiles whose lines end in the pair "\n\n". A position is
// a byte offset into the file, taken by reference and left where the operation stopped.
// No operation reads past the file's length; a position outside the file reads from its
// start (below 0) or at its end.
#pragma once
#include <stdint.h>
#include <string.h>

#include "config/suk_core.h"

enum { recordLineSize = 512 };  // every line buffer: up to 511 bytes and the terminating zero

// The copy-list line at `position`: the bytes up to the first pair "\n\n" or the first pair
// of zero bytes (the end of the file also ends a line), copied into `line` (recordLineSize
// bytes) and NUL-terminated; `lineLength` is the count copied, a zero byte inside the line
// included. The position moves past the pair. A line over 511 bytes keeps the whole
// characters of its first 511 and gives false: it names no path that may be acted on.
bool ReadCopyListLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength);

// The record line at `position`: the same, ended only by the pair "\n\n".
bool ReadRecordLine(const SukFile &file, int32_t &position, char *line, int32_t &lineLength);

// The first offset from `position` on at which the `tagLength` bytes of `tag` stand, wholly
// inside the file; the position then moves past the tag and the two line-end bytes after it
// (no further than the end). Without a hit: -1, the position at the end of the file.
int32_t FindRecordSection(const SukFile &file, int32_t &position, const char *tag, int32_t tagLength);

// True when the `textLength` bytes at `position` lie inside the file and equal `text`.
bool RecordHasAt(const SukFile &file, int32_t position, const char *text, int32_t textLength);

// The two above for a NUL-terminated tag or text, its length computed.
inline int32_t FindRecordSection(const SukFile &file, int32_t &position, const char *tag)
{
    return FindRecordSection(file, position, tag, static_cast<int32_t>(strlen(tag)));
}
inline bool RecordHasAt(const SukFile &file, int32_t position, const char *text)
{
    return RecordHasAt(file, position, text, static_cast<int32_t>(strlen(text)));
}
