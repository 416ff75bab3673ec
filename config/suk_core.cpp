#include "config/suk_core.h"

#include <stdlib.h>
#include <string.h>

#include "config/cp932_core.h"

SukFile script = {nullptr, 0};
SukFile copyList = {nullptr, 0};
SukFile uninstallData = {nullptr, 0};

void EncodeSukText(void *buffer, size_t count)
{
    unsigned char *bytes = static_cast<unsigned char *>(buffer);
    size_t i = 0;
    // Eight bytes at a time while eight remain: a word's complement is its bytes' complements.
    for (; count - i >= sizeof(uint64_t); i += sizeof(uint64_t)) {
        uint64_t word;
        memcpy(&word, bytes + i, sizeof word);
        word = ~word;
        memcpy(bytes + i, &word, sizeof word);
    }
    for (; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(~bytes[i]);
}

bool IsPlainTextName(const char *path)
{
    size_t length = strlen(path);
    // "." is never a trail byte, so the last four bytes are whole characters when they
    // spell ".txt".
    return length >= 4 && Cp932EqualsIgnoreCase(path + length - 4, ".txt");
}

void FreeSukFile(SukFile *file)
{
    free(file->bytes);
    file->bytes = nullptr;
    file->length = 0;
}
