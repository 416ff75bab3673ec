/*
 * Chooses the record's source and keeps the choice in recordPlace, which FormatRecordSourcePath
 * consults for each file name. TakeRecordPlace therefore has to run before a path is formed; until
 * then the record folder applies.
 */
#include "uninstall/record_source.h"

#include <string.h>

#include <string>

#include "common/places_core.h"
#include "common/state_folder.h"
#include "config/install_config.h"

RecordPlace recordPlace = recordInRecordFolder;

RecordPlace TakeRecordPlace(char *installFolder, size_t size, DWORD &error)
{
    memset(installFolder, 0, size);
    error = 0;
    const StateFolderTrust trust = CheckStateFolder(error);
    if (trust == stateFolderMissing) {
        error = 0;
        recordPlace = recordInRecordFolder;
        return recordPlace;
    }
    // Refusal is set before the remaining checks, so each early return below leaves it standing.
    recordPlace = recordRefused;
    if (trust != stateFolderTrusted)
        return recordPlace;
    // The folders as the install made them: a state folder without them holds no whole
    // installation to remove.
    std::string text;
    InstallationFolders folders = {};
    const StepResult read = ReadStateFile(stateFoldersName, text);
    if (!read.done) {
        error = read.error;
        return recordPlace;
    }
    // The length must stay below size to leave room for the closing zero: with 260 bytes, 259
    // characters fit and 260 are refused.
    if (!ParseInstallationFolders(text.data(), text.size(), folders) || strlen(folders.installFolder) >= size) {
        error = ERROR_INVALID_DATA;
        return recordPlace;
    }
    memcpy(installFolder, folders.installFolder, strlen(folders.installFolder) + 1);
    recordPlace = recordInStateFolder;
    return recordPlace;
}

bool FormatRecordSourcePath(char *out, size_t size, const char *name)
{
    if (recordPlace == recordInStateFolder)
        return StateFilePath(out, size, name);
    return FormatRecordFilePath(out, size, config.installRoot, name);
}
