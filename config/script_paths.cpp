#include "config/script_paths.h"
#include "config/buffer_sizes_core.h"
#include "platform/wide_windows.h"

void ShowScriptPathFault(HWND owner, const char *path, ScriptPathFault fault, const char *consequence)
{
    char text[messageBufferSize];
    FormatScriptPathFault(text, sizeof text, path, fault, consequence);
    MessageBoxCp932(owner, text, scriptPathCaption, MB_OK | MB_ICONERROR);
}

bool ScriptPathsUsable(HWND owner, std::initializer_list<const char *> paths, const char *consequence)
{
    ScriptPathFault fault = scriptPathSound;
    const char *refused = FindRefusedPath(paths, fault);
    if (refused == nullptr)
        return true;
    ShowScriptPathFault(owner, refused, fault, consequence);
    return false;
}
