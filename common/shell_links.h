// The shell's link files.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <stddef.h>

#include <functional>

// Runs `use` with a new shell link object and its file view, for the link file `link`
// (whose UTF-16 path IPersistFile wants is passed along), with COM initialised around it.
// False when the path cannot be converted, the objects cannot be made, or `use` gives false.
bool UseShellLink(const char *link,
                  const std::function<bool(IShellLinkA &, IPersistFile &, const WCHAR *)> &use);

// The target path of the link file `link` into `target` (`size` bytes). False, `target`
// empty, when the file is no link the shell can load or its target does not fit.
bool ReadLinkTarget(const char *link, char *target, size_t size);
