/*
 * Asks the file system about a path by starting a directory search, looking at its first match
 * only and closing the search handle before answering.
 */
#include "config/path.h"

#include <windows.h>

bool PathExists(const char *path, bool wantFolder)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    // A path that matches nothing has already given false, whichever kind was wanted.
    bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return isFolder == wantFolder;
}

bool AnyFileMatches(const char *path)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}
