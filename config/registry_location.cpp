#include "config/registry_location.h"

#include <string.h>

#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "platform/wide_registry.h"

HKEY RootKeyFromIndex(int32_t rootIndex)
{
    static const HKEY roots[7] = {
        HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
        HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA,
    };
    return IsKnownRootIndex(rootIndex) ? roots[rootIndex] : nullptr;
}

// Opens the key of registryLocation with full access and asks for its value's size only:
// the open key when the value exists (the caller closes it), null otherwise.
static HKEY OpenInstallValue(ParsedLocation &location)
{
    ParseRegistryLocation('-', config.registryLocation, location);
    HKEY root = RootKeyFromIndex(location.rootIndex);
    HKEY key = nullptr;
    if (root == nullptr || RegOpenKeyExCp932(root, location.subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return nullptr;
    DWORD size = 0;
    if (RegQueryValueExCp932(key, location.valueName, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return nullptr;
    }
    return key;
}

bool IsInstalled()
{
    ParsedLocation location;
    HKEY key = OpenInstallValue(location);
    if (key == nullptr)
        return false;
    RegCloseKey(key);
    return true;
}

bool ReadInstallPath(char *destination)
{
    memset(destination, 0, pathBufferSize);
    ParsedLocation location;
    HKEY key = OpenInstallValue(location);
    if (key == nullptr)
        return false;
    // The value is stored with or without its terminating zero; a path of more than 511
    // bytes does not fit and reads as missing, never as a cut path.
    char stored[pathBufferSize + 1] = {};
    DWORD storedSize = pathBufferSize;
    LONG result = RegQueryValueExCp932(key, location.valueName, nullptr, reinterpret_cast<BYTE *>(stored), &storedSize);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || strnlen(stored, pathBufferSize) >= pathBufferSize)
        return false;
    memcpy(destination, stored, pathBufferSize);
    return true;
}

StepResult DeleteInstallKey()
{
    ParsedLocation location;
    ParseRegistryLocation('-', config.registryLocation, location);
    HKEY root = RootKeyFromIndex(location.rootIndex);
    // Without a key path the root itself would be named: nothing is deleted then.
    if (root == nullptr || location.subkey[0] == '\0')
        return StepDone();
    return DeleteValueAndEmptiedKey(root, location.subkey, location.valueName);
}

StepResult DeleteValueAndEmptiedKey(HKEY root, const char *subkey, const char *valueName)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExCp932(root, subkey, 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS)
        return StepOf("open registry key", status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);
    status = RegDeleteValueCp932(key, valueName);
    const bool empty = KeyHoldsNothing(key);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return StepFailed("delete registry value", status);
    // A key that still holds other values or keys stays, as it should.
    if (!empty)
        return StepDone();
    status = RegDeleteKeyCp932(root, subkey);
    return StepOf("delete registry key", status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);
}

bool KeyHoldsNothing(HKEY key)
{
    DWORD subkeys = 0;
    DWORD values = 0;
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}
