#include "install/uninstall_record.h"

#include <windows.h>

#include "common/places_core.h"
#include "common/run_state.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "install/record_core.h"

// Writes the bytes into a new hidden file; nothing is reported when it cannot be written.
static void WriteHiddenFile(const char *path, const std::string &bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    SetFileAttributesA(path, FILE_ATTRIBUTE_HIDDEN);
}

bool WriteUninstallRecord()
{
    RecordInputs inputs = {};
    inputs.gameTitle = config.gameTitle;
    inputs.installRoot = config.installRoot;
    inputs.gameFolder = config.gameFolder;
    inputs.programsDir = config.programsDir;
    inputs.startMenuFolder = config.startMenuFolder;
    inputs.desktopDir = config.desktopDir;
    inputs.shortcutName = config.shortcutName;
    inputs.gameWindowClass = config.gameWindowClass;
    inputs.minimumInstall = minimumInstall != 0;
    inputs.registryKeys = &registryKeyList;
    const std::string bytes = EncodeUninstallRecord(BuildUninstallRecordText(inputs));

    char folder[512];
    char recordFolder[512];
    char recordPath[512];
    char copyListPath[512];
    char uninstallerDataPath[512];
    if (!FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) ||
        !FormatRecordFolder(recordFolder, sizeof recordFolder, folder) ||
        !FormatRecordFilePath(recordPath, sizeof recordPath, folder, uninstallDataName) ||
        !FormatRecordFilePath(copyListPath, sizeof copyListPath, folder, copyListName) ||
        !FormatRecordFilePath(uninstallerDataPath, sizeof uninstallerDataPath, folder, uninstallerDataName))
        return true;

    WriteHiddenFile(recordPath, bytes);
    // The installed uninstaller's data: the whole text, encoded, with no fill.
    std::string uninstallerData = BuildUninstallerDataText(config.registryLocation);
    EncodeSukText(&uninstallerData[0], uninstallerData.size());
    WriteHiddenFile(uninstallerDataPath, uninstallerData);
    SetFileAttributesA(copyListPath, FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(recordFolder, FILE_ATTRIBUTE_HIDDEN);
    return true;
}
