// Probing the file system for a path (the text helpers are in config/path_core.h).
#pragma once
#include <stdint.h>

// True when the first directory entry that the path names exists and is a folder
// (`wantFolder`) or is not one.
bool PathExists(const char *path, bool wantFolder);

// True when at least one directory entry matches the path or wildcard pattern.
bool AnyFileMatches(const char *path);

// True when the path fits a path buffer and at least one entry matches it: a path over
// 511 bytes is never cut to fit, as the cut one would name another file.
bool FileExists(const char *path);

// The size of the file at the path. False when it cannot be asked (the platform's error is
// then the thread's last error).
bool FileSizeAt(const char *path, uint64_t &size);

// Removes the folder when it is empty. A program that lists the folder at that moment (a
// file manager, a scanner) holds it open without sharing its deletion, and the removal is
// refused until it is done: a few more tries follow, a short pause apart. True when the
// folder is gone.
bool RemoveEmptyFolder(const char *folder);

// True when the folder holds an installation's record ("an\\AN_Data.suk" or
// "an\\CP_Data.suk"), or when its record's paths do not fit (such a folder cannot be told
// apart, so it counts as holding one: a walk never enters it).
bool HoldsInstallationRecord(const char *folder);
