// The bench's own access to shell link files, through IShellLinkW: the names in a link are
// read as Unicode, whatever the system code page, and never with the program's own code.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <shobjidl.h>

#include <functional>
#include <string>

// Runs `use` with a new shell link object, its IPersistFile and the link's path (CP932) in
// UTF-16; false when the path is no CP932 text, the objects cannot be made, or `use` fails.
bool UseWideShellLink(const std::string &link,
                      const std::function<bool(IShellLinkW &, IPersistFile &, const wchar_t *)> &use);
