// The shell's link files, through the wide interfaces: the program's CP932 paths are
// converted with code page 932 on the way in and out.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <stddef.h>

#include <functional>

// Runs `use` with a new shell link object and its file view, for the link file `link`
// (whose UTF-16 path IPersistFile wants is passed along), with COM initialised around it.
// False when the path cannot be converted, the objects cannot be made, or `use` gives false.
bool UseShellLink(const char *link, const std::function<bool(IShellLinkW &, IPersistFile &, const WCHAR *)> &use);

// The link's target, working folder and icon file set from CP932 texts: the link's own
// result, or HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION) for a text that is no CP932.
HRESULT SetLinkPathCp932(IShellLinkW &link, const char *path);
HRESULT SetLinkWorkingDirectoryCp932(IShellLinkW &link, const char *folder);
HRESULT SetLinkIconLocationCp932(IShellLinkW &link, const char *iconFile, int index);

// The loaded link's target as it was stored (not resolved again), in CP932 into `target`
// (`size` bytes). False, `target` empty, when the link has none, CP932 cannot spell it or
// it does not fit.
bool LinkPathCp932(IShellLinkW &link, char *target, size_t size);

// The target path of the link file `link` into `target` (`size` bytes). False, `target`
// empty, when the file is no link the shell can load or its target does not fit.
bool ReadLinkTarget(const char *link, char *target, size_t size);
