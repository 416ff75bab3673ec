// The Windows listing of a folder, with the ANSI file functions.
#include "tools/suk/disc_folder.h"

#include <windows.h>

#include <string.h>

#include "config/cp932_core.h"

bool ListFolder(const std::string &path, std::vector<FolderEntry> &entries)
{
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(EntryPath(path, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
            continue;
        FolderEntry item;
        item.name = found.cFileName;
        item.cp932 = item.name;
        item.cp932Ok = item.name.find('?') == std::string::npos;  // the ANSI stand-in character
        item.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        item.size = item.folder ? 0 : (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entries.push_back(item);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

std::string EntryPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    // A backslash of its own, never the trail byte of a character such as ソ.
    return EndsInBackslash(folder.c_str()) || folder.back() == '/' ? folder + name : folder + "\\" + name;
}
