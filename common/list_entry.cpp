#include "common/list_entry.h"

#include <windows.h>
#include <string.h>

#include "common/places_core.h"
#include "common/state_folder.h"
#include "config/buffer_sizes_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "platform/wide_registry.h"

bool CommandStartsProgram(const char *stored, const char *uninstallerPath)
{
    char command[commandLineSize];
    return FormatFitting(command, "\"%s\"", uninstallerPath) && Cp932EqualsIgnoreCase(stored, command);
}

bool FormatStateUninstallerPath(char *out, size_t size, const char *location)
{
    char folder[pathBufferSize];
    return StateFolderOf(location, folder, sizeof folder) &&
           FormatFitting(out, size, "%s\\%s", folder, stateUninstallerName);
}

// True when the stored command starts the installed uninstaller of the install folder: the
// state folder's of the install-path value's location, or, as installations made before the
// state folder wrote it, the record folder's.
static bool CommandStartsUninstallerOf(const char *stored, const char *installFolder, const char *location)
{
    char uninstaller[pathBufferSize];
    if (installFolder[0] == '\0')
        return false;
    if (FormatStateUninstallerPath(uninstaller, sizeof uninstaller, location) &&
        CommandStartsProgram(stored, uninstaller))
        return true;
    return FormatUninstallerPath(uninstaller, sizeof uninstaller, installFolder) &&
           CommandStartsProgram(stored, uninstaller);
}

// A text value of the open key, whole, into `out`; false when it is missing, of another type
// or does not fit.
static bool ReadText(HKEY key, const char *name, char *out, DWORD size)
{
    memset(out, 0, size);
    // One byte is held back, so the cleared buffer still ends in a null character when the value
    // fills the rest.
    DWORD stored = size - 1;
    return RegGetValueCp932(key, nullptr, name, RRF_RT_REG_SZ, nullptr, out, &stored) == ERROR_SUCCESS;
}

// Opens the entry of the install-path value's location for reading; null when it is not there.
static HKEY OpenEntry(const char *location)
{
    char entry[textFieldSize];
    HKEY key = nullptr;
    // A key name that does not fit is treated like a key that does not open, so ReadEntryOf
    // reports entryMissing for both.
    if (!FormatUninstallEntryKey(entry, sizeof entry, location) ||
        RegOpenKeyExCp932(HKEY_LOCAL_MACHINE, entry, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

EntryFinding ReadEntryOf(const char *location, char *folder, size_t size)
{
    if (size > 0)
        memset(folder, 0, size);
    HKEY key = OpenEntry(location);
    if (key == nullptr)
        return entryMissing;
    char command[commandLineSize];
    char listed[pathBufferSize];
    const bool ours = ReadText(key, "UninstallString", command, sizeof command) &&
                      ReadText(key, "InstallLocation", listed, sizeof listed) &&
                      CommandStartsUninstallerOf(command, listed, location) &&
                      FormatFitting(folder, size, "%s", listed);
    RegCloseKey(key);
    return ours ? entryOurs : entryNotOurs;
}

EntryFinding ReadOwnEntry(char *folder, size_t size)
{
    return ReadEntryOf(config.registryLocation, folder, size);
}

bool EntryStartsUninstallerOf(const char *installFolder)
{
    HKEY key = OpenEntry(config.registryLocation);
    if (key == nullptr)
        return false;
    char command[commandLineSize];
    const bool ours = ReadText(key, "UninstallString", command, sizeof command) &&
                      CommandStartsUninstallerOf(command, installFolder, config.registryLocation);
    RegCloseKey(key);
    return ours;
}

bool SameFolder(const char *first, const char *second)
{
    char a[pathBufferSize];
    char b[pathBufferSize];
    // A path that does not fit its buffer makes the answer false, even for two identical paths.
    return CopyWithoutTrailingBackslash(a, sizeof a, first) && CopyWithoutTrailingBackslash(b, sizeof b, second) &&
           Cp932EqualsIgnoreCase(a, b);
}
