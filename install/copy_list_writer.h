// The copy list's writing while the worker copies: the list in the install folder and its
// twin in the state folder, written together a few lines at a time, and written anew whole
// after a failed write (asking the player first).
#pragma once

// Forms the two lists' paths below `installFolder` and creates both, empty. False when there
// is no list: nothing may be copied then, as an uninstall could never find the files.
bool StartCopyList(const char *installFolder);

// Lists a copied file; the line waits with others until they are due.
void ListCopiedFile(const char *targetFile);

// Ends the list with its end line: only a walk that copied every file of its type does.
void EndCopyList();

// Writes the waiting lines now (before the shell may ask a question, and at the end). False
// when the list is broken and the run stops.
bool WritePendingCopyLines();

// Closes both lists and checks that each file holds every byte written to it.
void CloseCopyList();
