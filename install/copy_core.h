// The text side of the copy engine: item paths and copy-list lines.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The path that the install-type filter is asked about: the bare name at the top of the
// tree (no parent item path), else "%s\\%s" of the parent's item path and the name.
bool FormatItemPath(const char *parentItemPath, const char *name, char *out, size_t size);

// A copy-list line's buffer: the path, "\n\n" and the zero that ends the line as it is formed.
enum { copyListLineSize = 520 };

// One copy-list line, "%s\n\n" of the target path, complemented as the .suk files are.
// The encoded bytes go to `out`; their count is the result (0 when it does not fit).
size_t EncodeCopyListLine(const char *targetPath, unsigned char *out, size_t size);

// The closing line, "<END>\n\n", encoded the same way (7 bytes).
size_t EncodeCopyListEnd(unsigned char *out, size_t size);

// Copy-list lines waiting to be written together. A line is written no later than when
// `copyListBatchLines` lines wait, or `copyListBatchMs` after the first of them was added
// (checked as the next line comes), and always before the shell may ask a question and at
// the end. A crash loses at most the waiting lines: files that an uninstall then leaves,
// never ones it deletes wrongly.
enum { copyListBatchLines = 32, copyListBatchMs = 200, copyListBatchBytes = 32 * 1024 };
struct PendingCopyLines {
    unsigned char bytes[copyListBatchBytes];
    size_t used = 0;
    int lines = 0;
    uint32_t firstTick = 0;  // when the first waiting line was added
};

// True when the bytes of a line of `length` fit behind the waiting ones.
bool PendingLineFits(const PendingCopyLines &pending, size_t length);

// Adds an encoded line (it must fit) at tick `now`.
void AddPendingLine(PendingCopyLines &pending, const unsigned char *line, size_t length, uint32_t now);

// True when the waiting lines are due to be written at tick `now`: the batch is full, or the
// first of them waits for `copyListBatchMs` or longer (the tick count may wrap in between).
bool PendingLinesDue(const PendingCopyLines &pending, uint32_t now);

// Empties the batch once its bytes are written.
void ClearPendingLines(PendingCopyLines &pending);
