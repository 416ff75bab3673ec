/*
 * Reads a disc folder into a tree of nodes, finds items in it by CP932 path, and works out which
 * files an install type copies. ReadDiscTree comes first; the lookups and SelectInstall then work
 * on the nodes in memory. A selection holds pointers into the tree, so the tree must outlive it
 * and stay unchanged. The install-type filter answers from the script the core points at, which
 * must be set before SelectInstall is called.
 */
#include "tools/suk/disc_tree.h"

#include "common/tree_walk_core.h"
#include "config/cp932_core.h"
#include "config/script_core.h"
#include "install/copy_core.h"
#include "tools/suk/disc_folder.h"
#include "tools/suk/script_text.h"

enum { deepestFolder = 64 };  // no disc nests deeper; a loop of links ends here

static void ReadFolder(DiscNode &folder, int depth)
{
    std::vector<FolderEntry> entries;
    // The root has depth 0, so folders down to depth 64 are read and deeper ones stay empty, as do
    // those that cannot be listed.
    if (depth > deepestFolder || !ListFolder(folder.path, entries))
        return;
    for (const FolderEntry &entry : entries) {
        DiscNode node;
        node.name = entry.cp932;
        node.path = EntryPath(folder.path, entry.name);
        node.folder = entry.folder;
        node.nameOk = entry.cp932Ok;
        node.size = entry.size;
        if (node.folder)
            ReadFolder(node, depth + 1);
        // push_back copies the node with its whole subtree, so the children must be read before
        // this.
        folder.children.push_back(node);
    }
}

bool ReadDiscTree(const std::string &root, DiscNode &tree)
{
    tree = DiscNode();
    tree.path = root;
    std::vector<FolderEntry> entries;
    // This listing serves to report an unreadable root; ReadFolder lists it again and passes no
    // failure on.
    if (!ListFolder(root, entries))
        return false;
    ReadFolder(tree, 0);
    return true;
}

const DiscNode *FindDiscItem(const DiscNode &from, const std::string &relativePath)
{
    const DiscNode *at = &from;
    std::string rest = relativePath;
    while (true) {
        // Searched by character, because the trail byte of a double-byte character can equal a
        // backslash. "DATA\X.BIN" gives the part "DATA" and then, from the rest, "X.BIN".
        const size_t separator = FindCharacter(rest, '\\');
        const std::string part = rest.substr(0, separator);
        // A leading, doubled or trailing backslash makes an empty part and so finds nothing, as
        // does going on below a file.
        if (part.empty() || !at->folder)
            return nullptr;
        const DiscNode *next = nullptr;
        for (const DiscNode &child : at->children)
            if (Cp932EqualsIgnoreCase(child.name.c_str(), part.c_str()))
                next = &child;
        if (next == nullptr)
            return nullptr;
        if (separator == std::string::npos)
            return next;
        at = next;
        rest = rest.substr(separator + 1);
    }
}

const DiscNode *FindSourceFolder(const DiscNode &tree, const std::string &line)
{
    if (line.empty())
        return &tree;
    std::string path = line;
    // One trailing backslash is dropped here because FindDiscItem would take it for an empty last
    // part.
    if (EndsInBackslash(path.c_str()))
        path.pop_back();
    const DiscNode *node = FindDiscItem(tree, path);
    return node != nullptr && node->folder ? node : nullptr;
}

static void SelectBelow(const DiscNode &folder, const char *itemPath, bool minimum,
                        InstallSelection &selection)
{
    for (const DiscNode &child : folder.children) {
        const char *name = child.name.c_str();
        if (child.folder ? IsSkippedFolderName(name) : IsSkippedFileName(name))
            continue;
        char item[512];
        // The path grows from the source folder down, with a null itemPath at the top. An item
        // whose path does not fit is noted and left out, a folder with everything below it.
        if (!FormatItemPath(itemPath, name, item, sizeof item)) {
            selection.itemPathsTooLong.push_back(std::string(itemPath ? itemPath : "") + "\\" + child.name);
            continue;
        }
        if (!IncludeInInstall(item, minimum))
            continue;
        if (child.folder) {
            // Noted before its contents, so a folder stands ahead of the folders inside it.
            selection.enteredFolders.push_back({&child, item});
            SelectBelow(child, item, minimum, selection);
            continue;
        }
        selection.files += 1;
        selection.bytes += child.size;
        selection.copiedFiles.push_back({&child, item});
        selection.copied.insert(&child);
    }
}

void SelectInstall(const DiscNode &source, bool minimum, InstallSelection &selection)
{
    selection = InstallSelection();
    SelectBelow(source, nullptr, minimum, selection);
}

void ListItemPaths(const DiscNode &folder, const std::string &prefix, std::vector<std::string> &paths)
{
    // No dot rules or filter apply here, so this can list items that SelectBelow leaves out.
    for (const DiscNode &child : folder.children) {
        const std::string item = prefix.empty() ? child.name : prefix + "\\" + child.name;
        paths.push_back(item);
        if (child.folder)
            ListItemPaths(child, item, paths);
    }
}
