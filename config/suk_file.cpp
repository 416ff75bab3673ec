#include "config/suk_file.h"
#include "platform/wide_files.h"

#include <windows.h>
#include <stdlib.h>

bool ReadSukFile(const char *path, SukFile *file)
{
    HANDLE handle = CreateFileCp932(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // Files are far below 4 GB: the low 32 bits are the size.
    DWORD length = GetFileSize(handle, nullptr);
    if (length == INVALID_FILE_SIZE) {
        CloseHandle(handle);
        return false;
    }
    // One byte at least, so that an empty file still gives a block of its own.
    unsigned char *block = static_cast<unsigned char *>(malloc(length > 0 ? length : 1));
    DWORD read = 0;
    bool whole = block != nullptr && SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                 (length == 0 || ReadFile(handle, block, length, &read, nullptr)) && read == length;
    CloseHandle(handle);
    if (!whole) {
        free(block);
        return false;
    }
    if (!IsPlainTextName(path))
        EncodeSukText(block, length);
    free(file->bytes);
    file->bytes = block;
    file->length = length;
    return true;
}
