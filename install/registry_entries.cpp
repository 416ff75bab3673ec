#include "install/registry_entries.h"

#include <windows.h>
#include <string>

#include "config/format_core.h"
#include "common/places_core.h"
#include "common/registry_flush.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "install/record_core.h"
#include "install/registry_entries_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_registry.h"

static void RememberLineKey(const RegistryLine &line)
{
    char entry[textFieldSize];
    if (FormatFitting(entry, "%d%s", line.rootIndex, line.key))
        RememberRegistryKey(entry);
}

// Writes a line's text as it stands, without a terminator: an empty value is a REG_SZ of no
// bytes at all.
static void SetLineValue(HKEY key, const char *keyPath, const char *name, const char *text)
{
    std::wstring wideName, wideText;
    if (WideFromCp932(name, wideName) != TextConversion::Done ||
        WideFromCp932(text, wideText) != TextConversion::Done) {
        LogFailedCall("set registry value", keyPath, ERROR_NO_UNICODE_TRANSLATION);
        return;
    }
    const LONG status =
        RegSetValueExW(key, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(wideText.data()),
                       static_cast<DWORD>(wideText.size() * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        LogFailedCall("set registry value", keyPath, static_cast<DWORD>(status));
}

// Opens or creates the line's key and writes its value; the key is remembered for the
// uninstall whether or not it could be opened.
static void WriteRegistryLine(const RegistryLine &line, const char *installFolder)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG status = RegCreateKeyExCp932(RootKeyFromIndex(line.rootIndex), line.key, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (status == ERROR_SUCCESS) {
        char expanded[pathBufferSize];
        // A value that would not fit is not written: a cut path names another folder.
        if (ExpandValueTokens(line.value, installFolder, config.sourceDir, expanded, sizeof expanded))
            SetLineValue(key, line.key, line.valueName, expanded);
        FlushOpenKey(key, line.key);  // the install-path value among them: saved, not left to the platform
        RegCloseKey(key);
    } else {
        LogFailedCall("create registry key", line.key, static_cast<DWORD>(status));
    }
    RememberLineKey(line);
}

// Calls `use` with every registry line of the install type's section.
template <typename Use> static void ForEachRegistryLine(Use use)
{
    const char *tag = chosenInstallType == installTypeFull ? "<REG_F>" : "<REG_M>";
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, true))
        return;
    char text[scriptLineSize];
    while (NextSectionEntry(text, cursor, tag)) {
        RegistryLine line;
        if (SplitRegistryLine(text, line))
            use(line);
    }
}

void RememberRegistryKeys()
{
    ForEachRegistryLine(RememberLineKey);
}

void WriteRegistryEntries()
{
    char folder[pathBufferSize];
    const bool folderFits = FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder);
    ForEachRegistryLine([&](const RegistryLine &line) { WriteRegistryLine(line, folderFits ? folder : nullptr); });
}

void WriteRegistryLineWhenMissing(const char *text, const char *installFolder)
{
    RegistryLine line;
    if (!SplitRegistryLine(text, line))
        return;
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExCp932(RootKeyFromIndex(line.rootIndex), line.key, 0, KEY_QUERY_VALUE, &key);
    if (opened == ERROR_SUCCESS) {
        DWORD size = 0;
        const bool there = RegQueryValueExCp932(key, line.valueName, nullptr, nullptr, &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        if (there)
            return;
    }
    WriteRegistryLine(line, installFolder);
}
