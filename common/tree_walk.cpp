#include "common/tree_walk.h"

#include <vector>

#include "common/tree_walk_core.h"

void ForEachFolderEntry(const char *folder, size_t patternSize,
                        const std::function<bool(const WIN32_FIND_DATAA &)> &visit)
{
    std::vector<char> pattern(patternSize > 0 ? patternSize : 1);
    if (!FormatSearchPattern(folder, pattern.data(), patternSize))
        return;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern.data(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    while (visit(entry) && FindNextFileA(search, &entry)) {
    }
    FindClose(search);
}

bool ListFolderEntries(const char *folder, size_t patternSize, std::vector<WIN32_FIND_DATAA> &entries,
                       DWORD &error)
{
    entries.clear();
    error = ERROR_SUCCESS;
    std::vector<char> pattern(patternSize > 0 ? patternSize : 1);
    if (!FormatSearchPattern(folder, pattern.data(), patternSize)) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern.data(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND;
    }
    do
        entries.push_back(entry);
    while (FindNextFileA(search, &entry));
    error = GetLastError();
    FindClose(search);
    if (error == ERROR_NO_MORE_FILES)
        error = ERROR_SUCCESS;
    return error == ERROR_SUCCESS;
}
