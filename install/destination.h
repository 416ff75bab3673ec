// Where an installation may go: the settings' default destination, and the folders of an
// install that must be ones the install makes or opens as plain folders, never a link.
#pragma once

// The default destination, into `out` (a path buffer): the system's folder for 32-bit
// programs ("C:\Program Files (x86)" on 64-bit Windows, "C:\Program Files" on 32-bit), which
// only an administrator sets. Should the system not name it, the "Program Files" folder of
// the Windows folder's drive.
void DefaultDestination(char *out);

// The first of the install root (the maker folder), the install folder and its record folder
// "AN" that is there as a reparse point (a symbolic link, a junction, a mount point), into
// `linked` (a path buffer); false when none is. A path that does not fit counts as none: the
// install never names it.
bool FindLinkedInstallFolder(const char *installRoot, const char *gameFolder, char *linked);

// True, logged, when the record folder is there as a reparse point: a run must not write its
// record into a folder that lies elsewhere.
bool RecordFolderIsLink(const char *recordFolder);

// Free bytes, for this user, of the volume where `path` lies: that of its nearest folder
// that exists, so that a folder mounted from another drive, a junction or a share is
// measured where it lies. A query that fails gives 0.
double DestinationFreeBytes(const char *path);
