// The platform's registry calls for the program's CP932 key paths, value names and texts.
// Each keeps the meaning, arguments and result of the call it stands for; text data
// (REG_SZ, REG_EXPAND_SZ) is stored as UTF-16 and given back in CP932, with sizes in CP932
// bytes, the terminator counted. A name or text that is no CP932 text, and a stored text
// that CP932 cannot spell, give ERROR_NO_UNICODE_TRANSLATION.
#pragma once
#include <windows.h>

LONG RegOpenKeyExCp932(HKEY root, const char *path, DWORD options, REGSAM access, HKEY *key);
LONG RegCreateKeyExCp932(HKEY root, const char *path, DWORD options, REGSAM access, SECURITY_ATTRIBUTES *security,
                         HKEY *key, DWORD *disposition);
LONG RegDeleteKeyCp932(HKEY root, const char *path);
LONG RegDeleteValueCp932(HKEY key, const char *name);
// `data` of `size` bytes: a CP932 text for REG_SZ and REG_EXPAND_SZ (stored up to its
// terminator), the bytes as they are for any other type.
LONG RegSetValueExCp932(HKEY key, const char *name, DWORD type, const BYTE *data, DWORD size);
// As RegQueryValueExA: `type`, `data` and `size` may each be null; a text that does not fit
// gives ERROR_MORE_DATA and the size it needs. A stored text is given terminated.
LONG RegQueryValueExCp932(HKEY key, const char *name, DWORD *type, BYTE *data, DWORD *size);
// As RegGetValueA, for text values (`flags` RRF_RT_REG_SZ, RRF_RT_REG_EXPAND_SZ and
// RRF_NOEXPAND as the platform reads them).
LONG RegGetValueCp932(HKEY root, const char *path, const char *name, DWORD flags, DWORD *type, void *data, DWORD *size);
// As RegEnumKeyExA without class and time: `nameBytes` is the buffer's size on the way in
// and the name's length without its terminator on the way out.
LONG RegEnumKeyExCp932(HKEY key, DWORD index, char *name, DWORD *nameBytes);
