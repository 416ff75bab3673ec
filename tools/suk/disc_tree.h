// The disc tree that `suk check --tree` reads once: every folder and file with its name as
// the installer sees it, and the selection that the copy engine makes from the source
// folder for an install type (its dot rules and the script's install-type filter).
#pragma once
#include <stdint.h>

#include <set>
#include <string>
#include <vector>

struct DiscNode {
    std::string name;  // CP932 (the folder of the whole tree: empty)
    std::string path;  // the platform's path, for reading the file
    bool folder = true;
    bool nameOk = true;  // false: a name that CP932 cannot hold
    uint64_t size = 0;
    std::vector<DiscNode> children;
};

// Reads the tree below `root`. False when `root` is no folder that can be read; folders
// below it that cannot be read stay empty.
bool ReadDiscTree(const std::string &root, DiscNode &tree);

// The item at a CP932 path relative to `from`, its parts separated by backslashes, letters
// compared without case as the platform's file names are; null when there is none.
const DiscNode *FindDiscItem(const DiscNode &from, const std::string &relativePath);

// The source folder that head line 2 names (a trailing backslash allowed, an empty line the
// root itself); null when the tree has no such folder.
const DiscNode *FindSourceFolder(const DiscNode &tree, const std::string &line);

struct CopiedItem {
    const DiscNode *node;
    std::string itemPath;  // relative to the source folder, as the filter is asked
};

// What the copy engine takes from the source folder for one install type.
struct InstallSelection {
    int32_t files = 0;
    uint64_t bytes = 0;
    std::vector<CopiedItem> copiedFiles;
    std::vector<CopiedItem> enteredFolders;
    std::vector<std::string> itemPathsTooLong;  // items whose path the engine cannot form
    std::set<const DiscNode *> copied;

    bool Copies(const DiscNode *node) const { return copied.count(node) != 0; }
    // The megabytes that the files hold, rounded up.
    int64_t Megabytes() const { return static_cast<int64_t>((bytes + 1048575) / 1048576); }
};

// Walks the source folder as the copy engine does: folders whose name holds a "." are not
// entered, files whose name begins with "." are not copied, and every item that the
// install type's filter of the script the core reads now refuses is left out, a folder
// with everything in it.
void SelectInstall(const DiscNode &source, bool minimum, InstallSelection &selection);

// Every item path below a folder (files and folders), as the filter would be asked.
void ListItemPaths(const DiscNode &folder, const std::string &prefix, std::vector<std::string> &paths);
