// Listing one folder of a disc tree, through the platform: the POSIX listing for the
// native tool (names in UTF-8, converted to CP932), FindFirstFileA for suk.exe (names in
// the ANSI code page, CP932 on a Japanese system).
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

struct FolderEntry {
    std::string name;   // as the platform gives it, for paths
    std::string cp932;  // as the installer sees it
    bool cp932Ok;       // false: the name has characters that CP932 cannot hold
    bool folder;
    uint64_t size;
};

// The folder's entries ("." and ".." left out; entries that are neither files nor folders
// too). False when the folder cannot be read.
bool ListFolder(const std::string &path, std::vector<FolderEntry> &entries);

// The path of an entry in a folder.
std::string EntryPath(const std::string &folder, const std::string &name);
