#include "install/destination.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include "common/places_core.h"
#include "common/run_log.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "config/wide_files.h"

void DefaultDestination(char *out)
{
    memset(out, 0, pathBufferSize);
    wchar_t *folder = nullptr;
    const HRESULT asked = SHGetKnownFolderPath(FOLDERID_ProgramFilesX86, 0, nullptr, &folder);
    const bool named = SUCCEEDED(asked) && folder &&
                       Cp932PathFromPlatform(folder, out, pathBufferSize) == TextConversion::Done && out[0];
    CoTaskMemFree(folder);
    if (named)
        return;
    LogFailedCall("ask the folder for 32-bit programs", "FOLDERID_ProgramFilesX86",
                  SUCCEEDED(asked) ? ERROR_NO_UNICODE_TRANSLATION : static_cast<DWORD>(asked));
    char windowsFolder[pathBufferSize] = {};
    if (GetSystemWindowsDirectoryCp932(windowsFolder, sizeof windowsFolder) != 0)
        FormatFitting(out, pathBufferSize, "%.3sProgram Files", windowsFolder);
}

static bool IsReparsePoint(const char *path)
{
    const DWORD attributes = GetFileAttributesCp932(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool FindLinkedInstallFolder(const char *installRoot, const char *gameFolder, char *linked)
{
    char folder[pathBufferSize];
    char recordFolder[pathBufferSize];
    const bool folderFits = FormatInstallFolder(folder, sizeof folder, installRoot, gameFolder);
    const bool recordFits = folderFits && FormatRecordFolder(recordFolder, sizeof recordFolder, folder);
    const char *found = IsReparsePoint(installRoot)                  ? installRoot
                        : folderFits && IsReparsePoint(folder)       ? folder
                        : recordFits && IsReparsePoint(recordFolder) ? recordFolder
                                                                     : nullptr;
    return found && FormatFitting(linked, pathBufferSize, "%s", found);
}

bool RecordFolderIsLink(const char *recordFolder)
{
    if (!IsReparsePoint(recordFolder))
        return false;
    LogFailure("make the record folder", recordFolder, "it is there as a link to another place");
    return true;
}
