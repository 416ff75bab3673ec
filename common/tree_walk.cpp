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
