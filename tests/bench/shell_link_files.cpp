/*
 * Lends the caller a shell link object and its file interface for the length of one callback. Both
 * are released before the function returns, so the callback must not keep either reference.
 */
#include "tests/bench/shell_link_files.h"

#include "platform/text_boundary.h"

#include <objbase.h>
#include <shlguid.h>

bool UseWideShellLink(const std::string &link,
                      const std::function<bool(IShellLinkW &, IPersistFile &, const wchar_t *)> &use)
{
    std::wstring widePath;
    if (WideFromCp932(link.c_str(), widePath) != TextConversion::Done)
        return false;
    // Only a successful initialisation is balanced: the thread may have COM already.
    const HRESULT initialised = CoInitialize(nullptr);
    bool used = false;
    // Both start as null so that the clean-up also fits a start that stopped halfway.
    IShellLinkW *shellLink = nullptr;
    IPersistFile *persistFile = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persistFile))))
        used = use(*shellLink, *persistFile, widePath.c_str());
    // The interfaces go before CoUninitialize, which may unload the library that implements them.
    if (persistFile)
        persistFile->Release();
    if (shellLink)
        shellLink->Release();
    if (SUCCEEDED(initialised))
        CoUninitialize();
    return used;
}
