// The text side of the copy engine: item paths and copy-list lines.
#pragma once
#include <stddef.h>

// The path that the install-type filter is asked about: the bare name at the top of the
// tree (no parent item path), else "%s\\%s" of the parent's item path and the name.
bool FormatItemPath(const char *parentItemPath, const char *name, char *out, size_t size);

// One copy-list line, "%s\n\n" of the target path, complemented as the .suk files are.
// The encoded bytes go to `out`; their count is the result (0 when it does not fit).
size_t EncodeCopyListLine(const char *targetPath, unsigned char *out, size_t size);

// The closing line, "<END>\n\n", encoded the same way (7 bytes).
size_t EncodeCopyListEnd(unsigned char *out, size_t size);
