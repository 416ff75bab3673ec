/*
 * Compares two files block by block, so memory use stays at two blocks whatever the size. Both
 * file positions move on with the reads, and a size of 0 is true without reading.
 */
#include "common/file_compare.h"

#include <string.h>

#include <vector>

#include "config/buffer_sizes_core.h"

bool SameNextBytes(HANDLE one, HANDLE other, uint64_t size)
{
    const uint64_t blockSize = compareBlockSize;
    std::vector<char> block[2] = {std::vector<char>(blockSize), std::vector<char>(blockSize)};
    const HANDLE files[2] = {one, other};
    for (uint64_t left = size; left > 0;) {
        const DWORD want = static_cast<DWORD>(left < blockSize ? left : blockSize);
        for (int i = 0; i < 2; ++i) {
            DWORD got = 0;
            // At the end of a file ReadFile succeeds with fewer bytes, so the count is tested too.
            if (!ReadFile(files[i], block[i].data(), want, &got, nullptr) || got != want)
                return false;
        }
        if (memcmp(block[0].data(), block[1].data(), want) != 0)
            return false;
        left -= want;
    }
    return true;
}
