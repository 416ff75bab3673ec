#include "common/disc_probe.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/media_core.h"
#include "config/buffer_sizes_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"

uint32_t MarkerFileSize(const char *root)
{
    char path[pathBufferSize] = {};
    if (!FormatMarkerPath(path, sizeof path, root))
        return INVALID_FILE_SIZE;
    HANDLE file = CreateFileCp932(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD size = GetFileSize(file, nullptr);  // all ones for a file that did not open
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return size;
}

// The shell's display name of the drive (its label, as the player sees it) in CP932; empty
// when the root is no CP932 text or the label has no CP932 spelling: such a label is not
// the disc's.
static std::string DisplayNameOf(const char *root)
{
    std::wstring wideRoot;
    std::string name;
    if (WideFromCp932(root, wideRoot) != TextConversion::Done)
        return name;
    SHFILEINFOW info = {};
    SHGetFileInfoW(wideRoot.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    Cp932FromWide(info.szDisplayName, name);
    return name;
}

bool DiscIsPresent(const char *root)
{
    return DisplayNameMatchesDisc(DisplayNameOf(root).c_str()) && MarkerSizeAccepted(MarkerFileSize(root));
}
