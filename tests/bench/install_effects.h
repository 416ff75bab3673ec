// Checking what an installation left behind: decoded .suk files and their "\n\n" lines,
// the files of a tree, and shell links read back through the shell's link object.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

// The bytes of a .suk file complemented back into text.
std::string DecodeSukBytes(const std::string &stored);

// A decoded record split at every "\n\n" (the text after the last pair is left out).
std::vector<std::string> RecordLines(const std::string &text);

// Every file below `root`, as paths relative to it ("data\\bgm.dat").
std::set<std::string> FilesBelow(const std::string &root);

// What a .lnk holds; `ok` is false when the link cannot be loaded.
struct LinkContents {
    bool ok = false;
    std::string target;
    std::string workingFolder;
    std::string iconPath;
    int iconIndex = 0;
};
LinkContents ReadShellLink(const std::string &linkPath);

// The attributes of a path (INVALID_FILE_ATTRIBUTES when it does not exist).
DWORD AttributesOf(const std::string &path);
