#include "install/copy_core.h"

#include <string.h>

#include "config/suk_core.h"
#include "config/format_core.h"

bool FormatItemPath(const char *parentItemPath, const char *name, char *out, size_t size)
{
    if (parentItemPath == nullptr)
        return FormatFitting(out, size, "%s", name);
    return FormatFitting(out, size, "%s\\%s", parentItemPath, name);
}

static size_t EncodeLine(const char *text, unsigned char *out, size_t size)
{
    char line[copyListLineSize];
    if (!FormatFitting(line, "%s\n\n", text))
        return 0;
    size_t length = strlen(line);
    if (length > size)
        return 0;
    memcpy(out, line, length);
    EncodeSukText(out, length);
    return length;
}

size_t EncodeCopyListLine(const char *targetPath, unsigned char *out, size_t size)
{
    return EncodeLine(targetPath, out, size);
}

size_t EncodeCopyListEnd(unsigned char *out, size_t size)
{
    return EncodeLine("<END>", out, size);
}

bool PendingLineFits(const PendingCopyLines &pending, size_t length)
{
    // `used` never exceeds the buffer while callers check first, so the subtraction cannot wrap.
    return length <= sizeof pending.bytes - pending.used;
}

void AddPendingLine(PendingCopyLines &pending, const unsigned char *line, size_t length, uint32_t now)
{
    if (pending.lines == 0)
        pending.firstTick = now;
    memcpy(pending.bytes + pending.used, line, length);
    pending.used += length;
    ++pending.lines;
}

bool PendingLinesDue(const PendingCopyLines &pending, uint32_t now)
{
    if (pending.lines == 0)
        return false;
    // Unsigned subtraction survives a tick wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const uint32_t waited = now - pending.firstTick;
    return pending.lines >= copyListBatchLines || waited >= copyListBatchMs;
}

void ClearPendingLines(PendingCopyLines &pending)
{
    pending.used = 0;
    pending.lines = 0;
}
