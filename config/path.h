// Probing the file system for a path (the text helpers are in config/script_core.h).
#pragma once

// True when the first directory entry that the path names exists and is a folder
// (`wantFolder`) or is not one.
bool PathExists(const char *path, bool wantFolder);

// True when at least one directory entry matches the path or wildcard pattern.
bool AnyFileMatches(const char *path);
