#include "install/uninstall_record.h"

#include <windows.h>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/state_folder.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "config/path_core.h"
#include "install/copy_faults.h"
#include "install/record_core.h"
#include "install/run_rollback.h"
#include "platform/wide_files.h"

// Hides a record file or folder; one that stays visible is only logged.
static void HideFile(const char *path)
{
    if (!SetFileAttributesCp932(path, FILE_ATTRIBUTE_HIDDEN))
        LogFailedCall("hide", path, GetLastError());
}

// Writes the bytes into a new hidden file and reads its length back. False, with the
// platform's error of the step that failed (0 for a file that is short, where no call
// failed), when a step fails; a file the run made is noted for the take-back.
static bool WriteHiddenFile(const char *path, const std::string &bytes, DWORD &error)
{
    const bool existed = GetFileAttributesCp932(path) != INVALID_FILE_ATTRIBUTES;
    HANDLE file = CreateFileCp932(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        LogFailedCall("create record file", path, error);
        return false;
    }
    if (!existed)
        NoteMadeFile(path);
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    if (!ok) {
        error = GetLastError();
        LogFailedCall("write record file", path, error);
    }
    if (!CloseHandle(file) && ok) {
        ok = false;
        error = GetLastError();
        LogFailedCall("close record file", path, error);
    }
    uint64_t length = 0;
    if (ok && !FileSizeAt(path, length)) {
        ok = false;
        error = GetLastError();
        LogFailedCall("read back record file's length", path, error);
    } else if (ok && (written != bytes.size() || length != bytes.size())) {
        ok = false;
        error = ERROR_SUCCESS;
        LogFailure("write record file", path, "the file is shorter than what was written");
    }
    HideFile(path);
    return ok;
}

// The file written whole, asking the player after a fault. False after Cancel.
static bool WriteRecordFile(const char *path, const char *installFolder, const std::string &bytes)
{
    for (;;) {
        DWORD error = 0;
        if (WriteHiddenFile(path, bytes, error))
            return true;
        if (!AskRetryAfterFault(PathBelowFolder(path, installFolder), DiagnoseWriteFailure(path, bytes.size(), error),
                                true))
            return false;
    }
}

// The record as this run wrote it, and the disc's uninstaller, into the state folder: what the
// elevated steps read and start, whatever becomes of the record folder. The copy list is
// there already.
static bool WriteStateRecord(const std::string &record, const std::string &uninstallerData)
{
    char uninstaller[pathBufferSize];
    if (!FormatFitting(uninstaller, "%s\\%s\\%s", config.sourceDir, recordFolderName, uninstallerFileName))
        return false;
    StepResult step = WriteStateFile(uninstallDataName, record.data(), record.size());
    if (step.done)
        step = WriteStateFile(uninstallerDataName, uninstallerData.data(), uninstallerData.size());
    // A disc without an uninstaller installs none; the launcher's own uninstall then serves.
    if (step.done && GetFileAttributesCp932(uninstaller) != INVALID_FILE_ATTRIBUTES)
        step = CopyIntoStateFolder(uninstaller, stateUninstallerName);
    return step.done;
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
    inputs.minimumInstall = chosenInstallType == installTypeMinimum;
    inputs.registryKeys = &registryKeyList;
    const std::string bytes = EncodeUninstallRecord(BuildUninstallRecordText(inputs));

    char folder[pathBufferSize];
    char recordFolder[pathBufferSize];
    char recordPath[pathBufferSize];
    char copyListPath[pathBufferSize];
    char uninstallerDataPath[pathBufferSize];
    if (!FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) ||
        !FormatRecordFolder(recordFolder, sizeof recordFolder, folder) ||
        !FormatRecordFilePath(recordPath, sizeof recordPath, folder, uninstallDataName) ||
        !FormatRecordFilePath(copyListPath, sizeof copyListPath, folder, copyListName) ||
        !FormatRecordFilePath(uninstallerDataPath, sizeof uninstallerDataPath, folder, uninstallerDataName))
        return false;  // no record could be found again where it does not fit

    if (!WriteRecordFile(recordPath, folder, bytes))
        return false;
    // The installed uninstaller's data: the whole text, encoded, with no fill.
    std::string uninstallerData = BuildUninstallerDataText(config.registryLocation);
    EncodeSukText(&uninstallerData[0], uninstallerData.size());
    if (!WriteRecordFile(uninstallerDataPath, folder, uninstallerData))
        return false;
    HideFile(copyListPath);
    HideFile(recordFolder);
    return WriteStateRecord(bytes, uninstallerData);
}
