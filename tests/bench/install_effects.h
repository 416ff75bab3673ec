// Checking what an installation left behind: decoded .suk files and their "\n\n" lines,
// the files of a tree, and shell links read back through the shell's link object.
#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// A copy list of these files below the folder, as the copy engine writes it.
std::string CopyListOf(const std::string &folder, const std::vector<std::string> &files);

// The bytes of a .suk file complemented back into text.
std::string DecodeSukBytes(const std::string &stored);

// A decoded record split at every "\n\n" (the text after the last pair is left out).
std::vector<std::string> RecordLines(const std::string &text);

// Calls `visit` with every entry below `root` (its path relative to `root` and its find data),
// depth first; a folder that is a link (a reparse point) is visited, and entered only with
// `followLinks`.
void VisitBelow(const std::string &root,
                const std::function<void(const std::string &, DWORD attributes)> &visit,
                bool followLinks = false, const std::string &relative = "");

// Every file, or every folder, below `root`, as paths relative to it ("data\\bgm.dat").
std::set<std::string> FilesBelow(const std::string &root);
std::set<std::string> FoldersBelow(const std::string &root);

// The files below a folder with each file's bytes, and its folders (paths relative to it).
struct Tree {
    std::vector<std::pair<std::string, std::string>> files;
    std::set<std::string> folders;
    bool operator==(const Tree &other) const { return files == other.files && folders == other.folders; }
};
Tree TreeBelow(const std::string &top);

// A tree for a failure's message, in UTF-8: how many files, the first few of them, and
// every folder.
std::string Describe(const Tree &tree);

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
