/*
 * Answers questions about paths through directory searches and attribute queries, and removes
 * empty folders. Search handles are closed as soon as the first match is known.
 */
#include "common/file_probes.h"

#include <windows.h>
#include <string.h>

#include <initializer_list>

#include "common/places_core.h"
#include "config/buffer_sizes_core.h"
#include "platform/wide_files.h"

bool PathExists(const char *path, bool wantFolder)
{
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932(path, entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    // Only the first match is judged, so a wildcard whose first match is of the other type gives
    // false.
    bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return isFolder == wantFolder;
}

bool AnyFileMatches(const char *path)
{
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932(path, entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

bool FileExists(const char *path)
{
    // The bounded length test comes first, so an overlong path never reaches the search.
    return strnlen(path, pathBufferSize) < pathBufferSize && AnyFileMatches(path);
}

bool FileSizeAt(const char *path, uint64_t &size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExCp932(path, GetFileExInfoStandard, &data))
        return false;
    // A high half of 1 and a low half of 0 make 4294967296 bytes.
    size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool RemoveEmptyFolder(const char *folder)
{
    for (int tries = 0;; ++tries) {
        if (RemoveDirectoryCp932(folder))
            return true;
        // Only a sharing violation is worth a wait; other errors, such as a folder that is not
        // empty, end at once. At most 11 attempts with 10 pauses of 50 ms, about half a second.
        if (GetLastError() != ERROR_SHARING_VIOLATION || tries == 10)
            return false;
        Sleep(50);
    }
}

bool HoldsInstallationRecord(const char *folder)
{
    char record[pathBufferSize];
    for (const char *name : {uninstallDataName, copyListName}) {
        if (!FormatRecordFilePath(record, sizeof record, folder, name) || FileExists(record))
            return true;
    }
    return false;
}
