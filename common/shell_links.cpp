#include "common/shell_links.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <string.h>

bool ReadLinkTarget(const char *link, char *target, size_t size)
{
    if (size == 0)
        return false;
    memset(target, 0, size);
    WCHAR widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, link, -1, widePath, MAX_PATH) == 0)
        return false;
    // The worker threads and the main thread both have COM; a balanced call costs nothing.
    const HRESULT initialised = CoInitialize(nullptr);
    bool read = false;
    IShellLinkA *shellLink = nullptr;
    IPersistFile *persistFile = nullptr;
    char path[MAX_PATH] = {};
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void **>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persistFile))) &&
        SUCCEEDED(persistFile->Load(widePath, STGM_READ)) &&
        shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK && path[0] != '\0' &&
        strlen(path) < size) {
        memcpy(target, path, strlen(path) + 1);
        read = true;
    }
    if (persistFile)
        persistFile->Release();
    if (shellLink)
        shellLink->Release();
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return read;
}
