/*
 * Rebuilds the uninstall's script and configuration fields from the record. The uninstall data and
 * the copy list must be loaded before the call, since the places and the script are made from
 * them.
 */
#include "uninstall/recorded_setup.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "config/format_core.h"
#include "config/install_config.h"
#include "config/script_core.h"
#include "config/suk_file.h"
#include "uninstall/recorded_setup_core.h"

template <size_t size> static void CopyField(char (&field)[size], const char *text)
{
    FormatFitting(field, "%s", text);
}

bool LoadRecordedSetup(const char *path)
{
    SukFile data = {nullptr, 0};
    RecordedPlaces places;
    // Both reads come before the first change to the script or the configuration, so a failure
    // here leaves them as they were.
    if (!ReadSukFile(path, &data) || !ReadRecordedPlaces(uninstallData, places)) {
        FreeSukFile(&data);
        return false;
    }
    const std::string text = BuildRecordedScript(data, uninstallData, copyList);
    FreeSukFile(&data);
    unsigned char *bytes = static_cast<unsigned char *>(malloc(text.size()));
    if (bytes == nullptr)
        return false;
    memcpy(bytes, text.data(), text.size());
    // The old script is released only once its replacement is allocated and filled; from here on
    // the script owns the new bytes.
    FreeSukFile(&script);
    script.bytes = bytes;
    script.length = static_cast<uint32_t>(text.size());

    char location[scriptLineSize];
    // Must follow the replacement of the script, because the key is looked up in the new text.
    GetScriptString("INSTALL_KEY=", location);
    CopyField(config.registryLocation, location);
    CopyField(config.gameTitle, places.gameTitle);
    CopyField(config.gameFolder, places.gameFolder);
    CopyField(config.programsDir, places.programsDir);
    CopyField(config.startMenuFolder, places.startMenuFolder);
    CopyField(config.desktopDir, places.desktopDir);
    CopyField(config.shortcutName, places.shortcutName);
    CopyField(config.gameWindowClass, places.gameWindowClass);
    return true;
}
