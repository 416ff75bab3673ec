/*
 * Completes an interrupted uninstall from the two files its state folder kept: the install
 * folder's name and the uninstall data. They are put into the global record and configuration that
 * the deletion code works on, and the removal runs only if they match the current game. Afterwards
 * the previous install folder is restored and the record is released, whether or not anything was
 * removed.
 */
#include "uninstall/removed_installation.h"

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "common/places_core.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "uninstall/deletion_engine.h"
#include "common/recorded_removals_core.h"

bool FinishRemovedInstallation()
{
    std::string folder;
    std::string record;
    // A zero byte inside the folder's name would cut it to a different, shorter path.
    if (!ReadStateFile(stateRemovedName, folder).done || folder.empty() || folder.size() >= pathBufferSize ||
        folder.find('\0') != std::string::npos || !ReadStateFile(uninstallDataName, record).done || record.empty())
        return false;
    // The record as the uninstall held it, in place of the one it deleted.
    unsigned char *bytes = static_cast<unsigned char *>(malloc(record.size()));
    if (bytes == nullptr)
        return false;
    memcpy(bytes, record.data(), record.size());
    EncodeSukText(bytes, record.size());
    FreeSukFile(&uninstallData);
    uninstallData = SukFile{bytes, static_cast<uint32_t>(record.size())};
    char kept[sizeof config.installRoot];
    memcpy(kept, config.installRoot, sizeof kept);
    // The name is copied without a closing zero, so the cleared buffer supplies it.
    memset(config.installRoot, 0, sizeof config.installRoot);
    memcpy(config.installRoot, folder.data(), folder.size());
    // A record of another game or folder is not acted on: the state folder stays for a look.
    const bool belongs = RecordBelongs(uninstallData, config.gameTitle, config.installRoot);
    if (belongs) {
        LogFailure("finish the uninstall that a stop overtook", config.installRoot, "the state folder holds Removed");
        RemoveRecordAndRegistry();
        // Comes last, so that a stop during the removals still leaves the files needed to repeat
        // them. A failure here is logged and the result stays true.
        const StepResult removed = RemoveStateFolder();
        if (!removed.done)
            LogFailedCall(removed.operation, config.installRoot, removed.error);
    }
    memcpy(config.installRoot, kept, sizeof kept);
    FreeSukFile(&uninstallData);
    return belongs;
}
