#include "common/shell_links.h"

#include <string.h>

bool UseShellLink(const char *link,
                  const std::function<bool(IShellLinkA &, IPersistFile &, const WCHAR *)> &use)
{
    WCHAR widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, link, -1, widePath, MAX_PATH) == 0)
        return false;
    // Every thread of the program has COM already; only a successful call is balanced.
    const HRESULT initialised = CoInitialize(nullptr);
    bool used = false;
    IShellLinkA *shellLink = nullptr;
    IPersistFile *persistFile = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void **>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persistFile))))
        used = use(*shellLink, *persistFile, widePath);
    if (persistFile)
        persistFile->Release();
    if (shellLink)
        shellLink->Release();
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return used;
}

bool ReadLinkTarget(const char *link, char *target, size_t size)
{
    if (size == 0)
        return false;
    memset(target, 0, size);
    return UseShellLink(link, [&](IShellLinkA &shellLink, IPersistFile &file, const WCHAR *widePath) {
        char path[MAX_PATH] = {};
        if (FAILED(file.Load(widePath, STGM_READ)) ||
            shellLink.GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK || path[0] == '\0' ||
            strlen(path) >= size)
            return false;
        memcpy(target, path, strlen(path) + 1);
        return true;
    });
}
