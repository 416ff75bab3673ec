// What an install run made on the disk: the folders it created and the files it copied
// that were not there before. A run whose window is closed from outside takes them away
// again; nothing else is ever deleted.
//
// Written by the main thread before the copy worker starts (the maker folder, the install
// and record folders) and by the copy worker while it runs; read by the main thread only
// once the worker has ended or when none was started.
#pragma once

void NoteMadeFolder(const char *path);
void NoteMadeFile(const char *path);

// Deletes the noted files, then removes the noted folders, the last made first, each only
// when it is empty (a folder that holds anything that was there before stays with it).
// The notes are forgotten. False when a noted file is still there.
bool TakeBackMadePaths();

// The run goes on to its registry values, links and record: from here on it is an
// installation, never taken back.
void ForgetMadePaths();
