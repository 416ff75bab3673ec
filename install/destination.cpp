/*
 * Supplies the default install root, detects links among the folders an installation uses, and
 * measures the free space for a destination that may not exist yet. The link checks share one
 * attribute probe, and the space query climbs to an existing folder before it asks the platform.
 * Failed platform queries for the default folder and the free space are logged here, and callers
 * get a fallback path or a plain value.
 */
#include "install/destination.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "platform/run_log.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "platform/wide_files.h"
#include "install/space_check_core.h"

// `out` must hold pathBufferSize bytes, since the whole of it is cleared first.
void DefaultDestination(char *out)
{
    memset(out, 0, pathBufferSize);
    wchar_t *folder = nullptr;
    const HRESULT asked = SHGetKnownFolderPath(FOLDERID_ProgramFilesX86, 0, nullptr, &folder);
    const bool named = SUCCEEDED(asked) && folder &&
                       Cp932PathFromPlatform(folder, out, pathBufferSize) == TextConversion::Done && out[0];
    // Freed whether or not the call succeeded; CoTaskMemFree accepts null.
    CoTaskMemFree(folder);
    if (named)
        return;
    // When the folder was found but gave no usable CP932 path, `asked` holds a success code, so a
    // translation error is logged in its place.
    LogFailedCall("ask the folder for 32-bit programs", "FOLDERID_ProgramFilesX86",
                  SUCCEEDED(asked) ? ERROR_NO_UNICODE_TRANSLATION : static_cast<DWORD>(asked));
    char windowsFolder[pathBufferSize] = {};
    // The precision keeps the drive part only: "C:\Windows" gives "C:\Program Files".
    if (GetSystemWindowsDirectoryCp932(windowsFolder, sizeof windowsFolder) != 0)
        FormatFitting(out, pathBufferSize, "%.3sProgram Files", windowsFolder);
}

static bool IsReparsePoint(const char *path)
{
    const DWORD attributes = GetFileAttributesCp932(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool FindLinkedInstallFolder(const char *installRoot, const char *gameFolder, char *linked)
{
    char folder[pathBufferSize];
    char recordFolder[pathBufferSize];
    const bool folderFits = FormatInstallFolder(folder, sizeof folder, installRoot, gameFolder);
    const bool recordFits = folderFits && FormatRecordFolder(recordFolder, sizeof recordFolder, folder);
    // The outermost link wins. The fits flags come first because a path that was not formed must
    // not be probed.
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

double DestinationFreeBytes(const char *path)
{
    // The folder itself, or the nearest one above it that is there (the install root may
    // not be made yet), never above the volume's root.
    char folder[pathBufferSize];
    char above[pathBufferSize];
    char name[pathBufferSize];
    char queried[pathBufferSize];
    // A result of 0.0 reads as no room for any file larger than zero bytes.
    if (!CopyWithoutTrailingBackslash(folder, sizeof folder, path))
        return 0.0;
    const size_t rootLength = PathRootLength(folder);
    if (rootLength == 0)
        return 0.0;
    // Climbs one level per pass: for D:\Games\New with only D:\Games there, it stops at D:\Games.
    // The length test precedes the copy, so `folder` never becomes shorter than its root.
    while (strlen(folder) > rootLength && !PathExists(folder, true) &&
           SplitAtLastBackslash(folder, above, sizeof above, name, sizeof name) && strlen(above) >= rootLength)
        memcpy(folder, above, sizeof folder);
    if (!FormatFolderPrefix(queried, sizeof queried, folder))
        return 0.0;
    ULARGE_INTEGER available = {};
    const bool ok = GetDiskFreeSpaceExCp932(queried, &available, nullptr, nullptr) != 0;
    if (!ok)
        LogFailedCall("ask the free space", queried, GetLastError());
    // `available` is what the calling user may still use, which a quota can make smaller than the
    // volume's free space.
    return FreeBytes(ok, available.HighPart, available.LowPart);
}
