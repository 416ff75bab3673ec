#include "common/shell_links.h"

#include <string.h>

#include <string>

#include "platform/text_boundary.h"

static const HRESULT untranslatable = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);

bool UseShellLink(const char *link, const std::function<bool(IShellLinkW &, IPersistFile &, const WCHAR *)> &use)
{
    std::wstring widePath;
    if (WideFromCp932(link, widePath) != TextConversion::Done)
        return false;
    // Every thread of the program has COM already; only a successful call is balanced.
    const HRESULT initialised = CoInitialize(nullptr);
    bool used = false;
    IShellLinkW *shellLink = nullptr;
    IPersistFile *persistFile = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persistFile))))
        used = use(*shellLink, *persistFile, widePath.c_str());
    if (persistFile)
        persistFile->Release();
    if (shellLink)
        shellLink->Release();
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return used;
}

HRESULT SetLinkPathCp932(IShellLinkW &link, const char *path)
{
    std::wstring wide;
    return WideFromCp932(path, wide) == TextConversion::Done ? link.SetPath(wide.c_str()) : untranslatable;
}

HRESULT SetLinkWorkingDirectoryCp932(IShellLinkW &link, const char *folder)
{
    std::wstring wide;
    return WideFromCp932(folder, wide) == TextConversion::Done ? link.SetWorkingDirectory(wide.c_str())
                                                               : untranslatable;
}

HRESULT SetLinkIconLocationCp932(IShellLinkW &link, const char *iconFile, int index)
{
    std::wstring wide;
    return WideFromCp932(iconFile, wide) == TextConversion::Done ? link.SetIconLocation(wide.c_str(), index)
                                                                 : untranslatable;
}

bool LinkPathCp932(IShellLinkW &link, char *target, size_t size)
{
    if (size == 0)
        return false;
    memset(target, 0, size);
    // The target's item list first, which holds its names in UTF-16: Wine keeps a link
    // file's raw target path in the system code page only, so a Japanese name comes back
    // from it as '?' on a system of another code page.
    wchar_t path[MAX_PATH] = {};
    PIDLIST_ABSOLUTE items = nullptr;
    const bool listed = link.GetIDList(&items) == S_OK && items && SHGetPathFromIDListW(items, path);
    CoTaskMemFree(items);
    if (!listed && link.GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK)
        return false;
    return path[0] != L'\0' && Cp932FromWide(path, target, size) == TextConversion::Done;
}

bool ReadLinkTarget(const char *link, char *target, size_t size)
{
    if (size == 0)
        return false;
    memset(target, 0, size);
    return UseShellLink(link, [&](IShellLinkW &shellLink, IPersistFile &file, const WCHAR *widePath) {
        return SUCCEEDED(file.Load(widePath, STGM_READ)) && LinkPathCp932(shellLink, target, size);
    });
}
