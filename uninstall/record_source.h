// Where an uninstall takes the installation's record from: the state folder, which only
// administrators write, when the installation has one; the record folder AN below the install
// folder, which any user may be able to write, only for an installation made before the state
// folder (which has none). No uninstall reads the record folder's files when a state folder is
// there.
#pragma once
#include <windows.h>
#include <stddef.h>

enum RecordPlace {
    recordInRecordFolder,  // no state folder: the record folder of config.installRoot
    recordInStateFolder,   // the state folder of config.registryLocation
    recordRefused,         // a state folder that is not trusted, or holds no installation
};

extern RecordPlace recordPlace;

// Looks at the state folder of config.registryLocation and sets recordPlace. With
// recordInStateFolder the install folder that its "Folders" names is in `installFolder`
// (`size` bytes); otherwise that is empty. `error`: the platform's error of a refusal.
RecordPlace TakeRecordPlace(char *installFolder, size_t size, DWORD &error);

// The record file `name` ("AN_Data.suk" ...) where recordPlace says. In the record folder
// what fits is still written when the result is false, for the warning that names the file.
bool FormatRecordSourcePath(char *out, size_t size, const char *name);
