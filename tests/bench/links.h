// Links in the file system that a Windows program cannot make under Wine: a directory
// symlink (which Wine reports as a reparse point, attributes 0x410), made on the Unix side.
#pragma once
#include <string>

// Makes `link` a directory symlink to the folder `target` (both Windows paths; the link's
// folder must exist). False when it cannot be made.
bool MakeDirectoryLink(const std::string &link, const std::string &target);
