#include "config/install_config.h"

#include <stdio.h>

#include "backdrop/backdrop.h"
#include "config/config_core.h"
#include "config/script_core.h"
#include "config/suk_file.h"
#include "launcher/probes_core.h"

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

    ScriptHeadFields head = {
        config.gameTitle, config.sourceDir,    config.registryLocation, config.gameFolder,
        config.gameExe,   config.shortcutName, config.shortcutIcon,     config.startMenuFolder,
    };
    ReadScriptHead(config.startDir, head);

    config.stretchBitmaps = static_cast<uint8_t>(GetScriptInt("BMP_STRETCH=", 12));
    config.requiredDirectX =
        MapRequiredDirectX(static_cast<uint8_t>(GetScriptInt("DIRECTX_Ver=", 12)));
    config.showCaption = static_cast<uint8_t>(GetScriptInt("MOZI_HYOU=", 10));
    config.backgroundBrush = MakeBackgroundBrush();
    // The backdrop's back buffer needs the brush; its first picture needs registryLocation.
    CreateBackBuffer();
    LoadPictureList();
    GetScriptString("CASE_NAME=", 10, config.gameWindowClass);
    return true;
}
