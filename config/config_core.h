// The text side of the configuration load: the setup script's seven head lines and the
// background colour of "BRUSH=".
#pragma once
#include <stdint.h>

#include "config/buffer_sizes_core.h"
#include "config/script_paths_core.h"

// Where the head lines go; every buffer holds pathBufferSize bytes.
struct ScriptHeadFields {
    char *gameTitle;         // line 1
    char *sourceDir;         // line 2, joined to startDir
    char *registryLocation;  // line 3
    char *gameFolder;        // line 4
    char *gameExe;           // line 5
    char *shortcutName;      // line 6, before its first "-"
    char *shortcutIcon;      // line 6, after it, every further "-" dropped
    char *startMenuFolder;   // line 7
};

// Reads the seven head lines with scriptCursor from the start of the script. Line 2 is
// joined to `startDir`; a source folder that does not fit stays empty. Lines the script
// does not have come out empty.
void ReadScriptHead(const char *startDir, const ScriptHeadFields &head);

// The head value that no installation is made with: the game folder (line 4), else the game's
// program (line 5), when the script-path rule refuses it, with its fault; null, `fault`
// sound, when both may be used.
const char *FindRefusedInstallPath(const ScriptHeadFields &head, ScriptPathFault &fault);

// Splits head line 6 at its first "-" into the shortcut's name and icon (each a path buffer).
void SplitShortcutLine(const char *line, char *shortcutName, char *shortcutIcon);

// The colour (a COLORREF: red + 256 * green + 65536 * blue) of a "BRUSH=" value: red at the
// start, green after the first comma, blue after the second, each read as atoi does and
// cut to its low 8 bits. A component that the value does not reach is 0.
uint32_t BrushColourFromText(const char *value);

// What "BRUSH=" asks for.
enum BrushSetting {
    brushAbsent,  // no key: a black brush
    brushEmpty,   // an empty value: no brush at all
    brushColour,  // a brush of the colour
};

// Looks "BRUSH=" up from the start of the script; `colour` is 0 unless a colour is given.
BrushSetting ReadBrushSetting(uint32_t &colour);
