#include "common/disc_probe.h"

#include <windows.h>
#include <shellapi.h>

#include "common/media_core.h"

uint32_t MarkerFileSize(const char *root)
{
    char path[512] = {};
    if (!FormatMarkerPath(path, sizeof path, root))
        return INVALID_FILE_SIZE;
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD size = GetFileSize(file, nullptr);  // all ones for a file that did not open
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return size;
}

bool DiscIsPresent(const char *root)
{
    SHFILEINFOA info = {};
    SHGetFileInfoA(root, 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    return DisplayNameMatchesDisc(info.szDisplayName) && MarkerSizeAccepted(MarkerFileSize(root));
}
