// The single global configuration record: what start-up learns of the machine and the
// disc, and what the configuration load takes from the setup script's head and keys.
// Text fields are NUL-terminated CP932 strings in buffers of pathBufferSize bytes (paths) or
// textFieldSize bytes (other text).
#pragma once
#include <windows.h>
#include <stdint.h>

#include "config/buffer_sizes_core.h"
#include "config/script_paths_core.h"

struct InstallConfig {
    HWND mainWindow;
    int32_t screenWidth;
    int32_t screenHeight;
    uint8_t osClass;                // 0 to 7
    uint8_t installedDirectX;       // rank of the machine's DirectX
    char startDir[pathBufferSize];  // the disc root, such as D:\ (the media root)
    char desktopDir[pathBufferSize];
    char programsDir[pathBufferSize];      // the Start menu's Programs folder, per-user or common
    char scriptName[256];                  // "Install.suk"
    char gameTitle[textFieldSize];         // head line 1
    char sourceDir[pathBufferSize];        // startDir joined with head line 2
    char registryLocation[textFieldSize];  // head line 3
    char gameFolder[pathBufferSize];       // head line 4; may be empty
    char gameExe[pathBufferSize];          // head line 5, without ".exe"; may hold one folder
    char shortcutName[pathBufferSize];     // head line 6, before its first "-"
    char shortcutIcon[pathBufferSize];     // head line 6, after it
    char startMenuFolder[pathBufferSize];  // head line 7
    uint8_t stretchBitmaps;                // "BMP_STRETCH="
    uint8_t requiredDirectX;               // "DIRECTX_Ver=", mapped to a rank
    uint8_t showCaption;                   // "MOZI_HYOU="
    HBRUSH backgroundBrush;                // "BRUSH="; null for an empty value
    char gameWindowClass[textFieldSize];   // "CASE_NAME="
    char installRoot[pathBufferSize];      // the install folder, below which gameFolder lies
    // The game folder or the game's program when the script-path rule refuses it: no
    // installation is made with the script. Null when both may be used.
    const char *refusedInstallPath;
    ScriptPathFault refusedInstallFault;
};

extern InstallConfig config;

// Reads "Install.suk" from the working directory and fills the record; false when the
// script cannot be read.
bool LoadConfiguration();
