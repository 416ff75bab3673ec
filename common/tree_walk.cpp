#include "common/tree_walk.h"

#include <vector>

#include "common/tree_walk_core.h"

HANDLE FindFirstInFolder(const char *folder, size_t patternSize, WIN32_FIND_DATAA &entry)
{
    std::vector<char> pattern(patternSize > 0 ? patternSize : 1);
    if (!FormatSearchPattern(folder, pattern.data(), patternSize))
        return INVALID_HANDLE_VALUE;
    return FindFirstFileA(pattern.data(), &entry);
}
