/*
 * Both functions turn a folder into a search pattern, run one find search over it and close the
 * handle at the end. The first hands entries to a callback and drops errors; the second collects
 * them and says why a listing is incomplete.
 */
#include "common/tree_walk.h"

#include <vector>

#include "common/tree_walk_core.h"

void ForEachFolderEntry(const char *folder, size_t patternSize, const std::function<bool(const FoundEntry &)> &visit)
{
    std::vector<char> pattern(patternSize > 0 ? patternSize : 1);
    if (!FormatSearchPattern(folder, pattern.data(), patternSize))
        return;
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932(pattern.data(), entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // An unspelled entry short-circuits past `visit`, so it can neither be seen nor stop the
    // search.
    while ((!entry.nameSpelled || visit(entry)) && FindNextFileCp932(search, entry)) {
    }
    FindClose(search);
}

bool ListFolderEntries(const char *folder, size_t patternSize, std::vector<FoundEntry> &entries, DWORD &error)
{
    entries.clear();
    error = ERROR_SUCCESS;
    std::vector<char> pattern(patternSize > 0 ? patternSize : 1);
    if (!FormatSearchPattern(folder, pattern.data(), patternSize)) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932(pattern.data(), entry);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        // The result is true here although `error` keeps ERROR_FILE_NOT_FOUND.
        return error == ERROR_FILE_NOT_FOUND;
    }
    bool allSpelled = true;
    do {
        if (entry.nameSpelled)
            entries.push_back(entry);
        else
            allSpelled = false;
    } while (FindNextFileCp932(search, entry));
    // Taken before FindClose, which may change the last error.
    error = GetLastError();
    FindClose(search);
    if (error == ERROR_NO_MORE_FILES)
        error = allSpelled ? ERROR_SUCCESS : ERROR_NO_UNICODE_TRANSLATION;
    return error == ERROR_SUCCESS;
}
