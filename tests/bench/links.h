// Links in the file system that a Windows program cannot make under Wine: a directory
// symlink (which Wine reports as a reparse point, attributes 0x410), made and removed on the
// Unix side. A tree walk that follows such a link (DeleteTree among them) reaches its target:
// remove the links before the tree.
#pragma once
#include <string>

// Makes `link` a directory symlink to the folder `target` (both Windows paths; the link's
// folder must exist, the link must not). False when it cannot be made.
bool MakeDirectoryLink(const std::string &link, const std::string &target);

// Removes the link itself, never what it leads to.
bool RemoveDirectoryLink(const std::string &link);
