/*
 * Reads the script file into the shared `script` and fills the global `config` from it. The file
 * comes first because the later steps take their values from that text. config.startDir must be
 * set before the load, as the source folder is joined to it.
 */
#include "config/install_config.h"

#include <stdio.h>

#include "config/config_core.h"
#include "config/script_core.h"
#include "config/suk_file.h"
#include "config/directx_core.h"

InstallConfig config;

// The brush of everything on the backdrop that no picture covers.
static HBRUSH MakeBackgroundBrush()
{
    uint32_t colour = 0;
    switch (ReadBrushSetting(colour)) {
    case brushEmpty:
        return nullptr;
    case brushAbsent:  // colour is black
    case brushColour:
        break;
    }
    return CreateSolidBrush(static_cast<COLORREF>(colour));
}

bool LoadConfiguration()
{
    snprintf(config.scriptName, sizeof config.scriptName, "%s", "Install.suk");
    if (!ReadSukFile(config.scriptName, &script))
        return false;

    // The initialisers are positional and all of one type, so two swapped fields would still
    // compile.
    ScriptHeadFields head = {
        config.gameTitle, config.sourceDir,    config.registryLocation, config.gameFolder,
        config.gameExe,   config.shortcutName, config.shortcutIcon,     config.startMenuFolder,
    };
    ReadScriptHead(config.startDir, head);
    config.refusedInstallPath = FindRefusedInstallPath(head, config.refusedInstallFault);

    // The cast keeps the low 8 bits only: 256 would become 0.
    config.stretchBitmaps = static_cast<uint8_t>(GetScriptInt("BMP_STRETCH="));
    config.requiredDirectX = MapRequiredDirectX(static_cast<uint8_t>(GetScriptInt("DIRECTX_Ver=")));
    config.showCaption = static_cast<uint8_t>(GetScriptInt("MOZI_HYOU="));
    config.backgroundBrush = MakeBackgroundBrush();
    GetScriptString("CASE_NAME=", config.gameWindowClass);
    return true;
}
