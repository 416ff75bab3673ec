// What an install run made on the disk: the folders it created and the files it copied
// that were not there before. A run whose window is closed from outside takes them away
// again; nothing else is ever deleted.
//
// Written by the main thread before the copy worker starts (the maker folder, the install
// and record folders) and by the copy worker while it runs; read by the main thread only
// once the worker has ended or when none was started.
#pragma once
#include <string>
#include <vector>

#include "common/tree_walk_root.h"

// How far a take-back got: everything gone, everything gone or handed to the system's next
// start (a file another program held), or something left.
enum TakeBackOutcome { takenBackWhole, takenBackAtRestart, takenBackPartly };

void NoteMadeFolder(const char *path);
void NoteMadeFile(const char *path);

// Deletes the noted files, then removes the noted folders, the last made first, each only
// when it is empty (a folder that holds anything that was there before stays with it).
// Every folder is reached from its volume's root by handle, never through a link; a file
// that another program holds goes at the next start, and so do its folders then. The
// notes are forgotten.
TakeBackOutcome TakeBackMadePaths();

// Notes in `outcome` what became of one entry.
void NoteRemoval(TakeBackOutcome &outcome, WalkRemoval removal);

// Deletes the files `names` of `folder` (reached from its root, listed by its handle).
TakeBackOutcome TakeBackFilesOfFolder(const char *folder, const std::vector<std::string> &names);

// Removes the folder, reached from its root, when it is empty; when it is not and
// `atRestart`, hands it to the system's next start. True when it is gone.
bool RemoveEmptyFolderFromRoot(const char *folder, bool atRestart);

// The run goes on to its registry values, links and record: from here on it is an
// installation, never taken back.
void ForgetMadePaths();
