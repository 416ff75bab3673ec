// The configuration's text side over arbitrary script bytes: the seven head lines with the
// source-folder join and the line-6 split, "BRUSH=", and the path helpers and the script-path
// rule on the same text.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "config/config_core.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "config/script_paths_core.h"
#include "config/suk_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Head {
    char fields[8][512];
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    script.bytes = static_cast<unsigned char *>(malloc(size > 0 ? size : 1));
    if (size > 0)
        memcpy(script.bytes, data, size);
    script.length = static_cast<uint32_t>(size);

    const std::string longRoot = "C:\\" + std::string(300, 'r');
    const char *roots[] = {"D:\\", "", "C:\\表", longRoot.c_str()};
    static Head head;
    memset(&head, 0x7F, sizeof head);
    ScriptHeadFields fields = {head.fields[0], head.fields[1], head.fields[2], head.fields[3],
                               head.fields[4], head.fields[5], head.fields[6], head.fields[7]};
    ReadScriptHead(roots[size % 4], fields);
    for (auto &field : head.fields)
        Check(memchr(field, '\0', 512) != nullptr);

    uint32_t colour = 0;
    BrushSetting setting = ReadBrushSetting(colour);
    Check(colour <= 0xFFFFFF && (setting == brushColour || colour == 0));

    // The same bytes as one NUL-terminated text for the helpers that take texts.
    std::string text(reinterpret_cast<const char *>(data), size < 1100 ? size : 1100);
    text = text.c_str();
    Check(BrushColourFromText(text.c_str()) <= 0xFFFFFF);
    char first[512], second[512];
    SplitShortcutLine(text.substr(0, 511).c_str(), first, second);
    Check(strlen(first) + strlen(second) <= 511);
    if (SplitAtBackslash(text.c_str(), first, sizeof first, second, sizeof second))
        Check(strlen(first) + strlen(second) <= text.size());
    char joined[512];
    if (JoinPath(joined, sizeof joined, text.c_str(), "x"))
        Check(strlen(joined) < 512 && strlen(joined) >= text.size() + 1);
    NeedsSeparator(text.c_str());

    ScriptPathFault fault = scriptPathSound;
    const char *refused = FindRefusedInstallPath(fields, fault);
    Check((refused == nullptr) == (fault == scriptPathSound));
    Check(refused == nullptr || refused == head.fields[3] || refused == head.fields[4]);
    fault = FindScriptPathFault(text.c_str());
    size_t length = 0;
    const char *element = ScriptPathFaultElement(text.c_str(), fault, length);
    Check(element >= text.c_str() && element + length <= text.c_str() + text.size());
    Check(fault != scriptPathSound || (strchr(text.c_str(), ':') == nullptr && text[0] != '\\' && text[0] != '/'));
    // Whatever well-formed text stands before it, a last element ".." is refused.
    if (IsWellFormedCp932(text.c_str()))
        Check(FindScriptPathFault((text + "\\..").c_str()) != scriptPathSound);

    FreeSukFile(&script);
    return 0;
}
