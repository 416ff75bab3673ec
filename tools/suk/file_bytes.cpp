/*
 * Reads and writes whole files in binary mode, so that line ends and zero bytes pass through
 * unchanged.
 */
#include "tools/suk/file_bytes.h"

#include <stdio.h>

bool ReadWhole(const char *path, std::string &bytes)
{
    FILE *file = fopen(path, "rb");
    if (file == nullptr)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t count;
    while ((count = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, count);
    // fread returns 0 at the end and on an error alike; ferror tells them apart.
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

bool WriteWhole(const char *path, const std::string &bytes)
{
    FILE *file = fopen(path, "wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes the last buffered bytes and can itself fail. It stands first in the
    // condition so that the file is closed even after a failed write.
    ok = fclose(file) == 0 && ok;
    if (!ok)
        remove(path);  // never leave a cut file behind
    return ok;
}
