// Our stand-in for the DirectX setup library. Ordinal 11 reads the installed DirectX
// version from the registry value HKLM\SOFTWARE\Microsoft\DirectX "Version", written as
// four dotted decimal fields ("4.09.00.0904"), and returns the version word 0x00040009
// and the revision 904.
#include "dsetup/dsetup.h"

#include <stdlib.h>

// Reads one decimal field up to the next dot or the end; false when there are no digits.
static bool ReadField(const char *&p, unsigned long &value)
{
    if (*p < '0' || *p > '9')
        return false;
    char *end = nullptr;
    value = strtoul(p, &end, 10);
    p = end;
    if (*p == '.')
        ++p;
    else if (*p != '\0')
        return false;
    return true;
}

extern "C" INT WINAPI DirectXSetupGetVersion(DWORD *version, DWORD *revision)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\DirectX", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return 0;
    // Stored as UTF-16; the last character stays the terminator.
    wchar_t stored[64] = {};
    DWORD type = 0, size = sizeof stored - sizeof stored[0];
    LONG status = RegQueryValueExW(key, L"Version", nullptr, &type, reinterpret_cast<BYTE *>(stored), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return 0;
    // A version is digits and dots: any other character makes it none.
    char text[64] = {};
    for (size_t i = 0; stored[i] != L'\0'; ++i) {
        if (stored[i] > 0x7F)
            return 0;
        text[i] = static_cast<char>(stored[i]);
    }

    const char *p = text;
    unsigned long field[4];
    for (unsigned long &f : field)
        if (!ReadField(p, f))
            return 0;
    if (*p != '\0' || field[0] > 0xFFFF || field[1] > 0xFFFF)
        return 0;
    if (version)
        *version = (field[0] << 16) | field[1];
    if (revision)
        *revision = field[3];
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
