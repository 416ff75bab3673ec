/*
 * Turns the loaded script's text into configuration values. The head is read through the shared
 * scriptCursor, which moves on with each line, so the order of the reads decides which field gets
 * which line. The brush is looked up by its key instead, with a cursor of its own.
 */
#include "config/config_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/script_core.h"

void SplitShortcutLine(const char *line, char *shortcutName, char *shortcutIcon)
{
    // Both buffers are cleared over the whole scriptLineSize, so neither may be smaller.
    memset(shortcutName, 0, scriptLineSize);
    memset(shortcutIcon, 0, scriptLineSize);
    SplitAtCharacter(line, '-', shortcutName, scriptLineSize, shortcutIcon, scriptLineSize);
}

void ReadScriptHead(const char *startDir, const ScriptHeadFields &head)
{
    int32_t length = 0;
    scriptCursor = 0;
    ReadScriptLine(scriptCursor, head.gameTitle, length);
    memset(head.sourceDir, 0, scriptLineSize);
    ReadScriptLine(scriptCursor, head.sourceDir, length);
    // The line just read is both the second part and the output of the join.
    JoinPath(head.sourceDir, scriptLineSize, startDir, head.sourceDir);
    ReadScriptLine(scriptCursor, head.registryLocation, length);
    ReadScriptLine(scriptCursor, head.gameFolder, length);
    ReadScriptLine(scriptCursor, head.gameExe, length);
    char line6[scriptLineSize];
    ReadScriptLine(scriptCursor, line6, length);
    SplitShortcutLine(line6, head.shortcutName, head.shortcutIcon);
    ReadScriptLine(scriptCursor, head.startMenuFolder, length);
}

const char *FindRefusedInstallPath(const ScriptHeadFields &head, ScriptPathFault &fault)
{
    return FindRefusedPath({head.gameFolder, head.gameExe}, fault);
}

uint32_t BrushColourFromText(const char *value)
{
    uint32_t components[3] = {0, 0, 0};
    const char *at = value;
    for (int i = 0; i < 3 && at != nullptr; ++i) {
        // "10,20,30" gives 10 + 5120 + 1966080 = 1971210; a component of 300 is cut to 44.
        components[i] = static_cast<uint32_t>(ReadDecimal(at)) & 0xFF;
        // The scan for the next component stops at the value's end.
        at = i < 2 ? strchr(at, ',') : nullptr;
        if (at != nullptr)
            ++at;
    }
    return components[0] + 256 * components[1] + 65536 * components[2];
}

BrushSetting ReadBrushSetting(uint32_t &colour)
{
    colour = 0;
    int32_t cursor = 0;
    if (!FindInScript(cursor, "BRUSH=", false))
        return brushAbsent;
    char value[scriptLineSize];
    int32_t length = 0;
    ReadScriptLine(cursor, value, length);
    // Kept apart from black: "BRUSH=" alone asks for no brush, "BRUSH=0" for a black one.
    if (length == 0)
        return brushEmpty;
    colour = BrushColourFromText(value);
    return brushColour;
}
