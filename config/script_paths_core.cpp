#include "config/script_paths_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/format_core.h"

const char scriptPathCaption[] = "エラー";
const char scriptPathStopsInstall[] = "インストールを中止しました。";
const char scriptPathSkipsProgram[] = "このプログラムは起動しませんでした。";
const char scriptPathSkipsShortcut[] = "このショートカットは作成しませんでした。";
const char scriptPathSkipsMenuShortcuts[] = "スタートメニューのショートカットは作成しませんでした。";
const char scriptPathSkipsMovie[] = "オープニングムービーを再生できません。";
const char scriptPathSkipsSetup[] = "DirectXのセットアップを起動できません。";

// The fault's text: the path, then why it is refused (one of the reasons), then what is not done.
static const char scriptPathFaultText[] = "インストール情報のパス「%s」は使用できません。\n%s\n%s";
static const char rootedPathReason[] = "ドライブやルートから始まるパスは使えません。";
static const char climbingPathReason[] = "「..」で上のフォルダを指すパスは使えません。";
static const char devicePathReason[] = "デバイス名（NUL、CONなど）を含むパスは使えません。";

// "/" and ":" are never trail bytes; the backslash may be one.
static bool IsSeparatorAt(const char *at)
{
    return *at == '\\' || *at == '/';
}

// The length of the element that begins at `start`, up to the next separator of its own.
static size_t ElementLength(const char *start)
{
    const char *at = start;
    while (*at != '\0' && !IsSeparatorAt(at))
        at += IsCp932LeadByte(static_cast<unsigned char>(*at)) && at[1] != '\0' ? 2 : 1;
    return static_cast<size_t>(at - start);
}

// Dots and spaces only, two dots or more: the platform drops trailing dots and spaces from
// a name, so such an element is read as the folder above.
static bool ElementClimbs(const char *element, size_t length)
{
    size_t dots = 0;
    for (size_t i = 0; i < length; ++i) {
        if (element[i] == '.')
            ++dots;
        else if (element[i] != ' ')
            return false;
    }
    return dots >= 2;
}

// The device names; "COM" and "LPT" take one digit.
static const char *const deviceNames[] = {"NUL", "CON", "PRN", "AUX", "CONIN$", "CONOUT$"};
static const char *const numberedDeviceNames[] = {"COM", "LPT"};

// The platform reads an element as a device when the part before its first dot, spaces
// around it dropped, is a device name.
static bool ElementNamesDevice(const char *element, size_t length)
{
    size_t begin = 0;
    size_t end = 0;
    while (end < length && element[end] != '.')
        ++end;
    while (begin < end && element[begin] == ' ')
        ++begin;
    while (end > begin && element[end - 1] == ' ')
        --end;
    char base[8] = {};
    if (end - begin >= sizeof base)
        return false;
    memcpy(base, element + begin, end - begin);
    for (const char *name : deviceNames)
        if (Cp932EqualsIgnoreCase(base, name))
            return true;
    for (const char *name : numberedDeviceNames)
        if (strlen(base) == 4 && Cp932PrefixEqualsIgnoreCase(base, name, 3) && base[3] >= '0' && base[3] <= '9')
            return true;
    return false;
}

// The first element that makes `fault` (climbs or device); null when none does.
static const char *FindFaultyElement(const char *path, ScriptPathFault fault, size_t &length)
{
    for (const char *element = path;; ++element) {
        length = ElementLength(element);
        if ((fault == scriptPathClimbs && ElementClimbs(element, length)) ||
            (fault == scriptPathDevice && ElementNamesDevice(element, length)))
            return element;
        element += length;
        if (*element == '\0')
            return nullptr;
    }
}

ScriptPathFault FindScriptPathFault(const char *path)
{
    size_t length = 0;
    if (IsSeparatorAt(path) || strchr(path, ':') != nullptr)
        return scriptPathRooted;
    if (FindFaultyElement(path, scriptPathClimbs, length) != nullptr)
        return scriptPathClimbs;
    if (FindFaultyElement(path, scriptPathDevice, length) != nullptr)
        return scriptPathDevice;
    return scriptPathSound;
}

const char *FindRefusedPath(std::initializer_list<const char *> paths, ScriptPathFault &fault)
{
    for (const char *path : paths) {
        fault = FindScriptPathFault(path);
        if (fault != scriptPathSound)
            return path;
    }
    fault = scriptPathSound;
    return nullptr;
}

const char *ScriptPathFaultElement(const char *path, ScriptPathFault fault, size_t &length)
{
    if (fault == scriptPathClimbs || fault == scriptPathDevice) {
        const char *element = FindFaultyElement(path, fault, length);
        if (element != nullptr)
            return element;
    }
    length = strlen(path);
    return path;
}

static const char *FaultReason(ScriptPathFault fault)
{
    switch (fault) {
    case scriptPathRooted:
        return rootedPathReason;
    case scriptPathClimbs:
        return climbingPathReason;
    case scriptPathDevice:
        return devicePathReason;
    case scriptPathSound:
        break;
    }
    return "";
}

bool FormatScriptPathFault(char *out, size_t size, const char *path, ScriptPathFault fault, const char *consequence)
{
    return FormatCut(out, size, scriptPathFaultText, path, FaultReason(fault), consequence);
}
