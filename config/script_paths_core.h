// The rule for the paths that the setup script names inside the installation or on the
// disc: the game folder and the game's program, the Start-menu folder, shortcut names,
// targets and icons, the programs of <RUN>, the opening movie and the DirectX setup. Such a
// path is used only below the folder it is relative to: one that climbs out, names a drive
// or a root, or names a device is a fault of the script, said to the player and never used.
// The installer and `suk check` both ask this rule.
#pragma once
#include <stddef.h>

#include <initializer_list>

enum ScriptPathFault {
    scriptPathSound,
    scriptPathRooted,  // a drive or a root: a leading "\\" or "/" ("\\x", "\\\\server"), or any ":" ("C:")
    scriptPathClimbs,  // an element ".." (or of dots and spaces only, which the platform reads as "..")
    scriptPathDevice,  // an element naming a device: NUL, CON, PRN, AUX, COM0-9, LPT0-9, CONIN$, CONOUT$
};

// What is wrong with a path relative to a folder (the empty path is sound). Its elements are
// split at "\\" and "/", both separators to the platform, walking CP932 characters (the trail
// byte 0x5C of ソ or 表 splits nothing). A device name counts in any element, in any case,
// with or without an extension ("nul.txt", "Con .log"), as the platform reads it.
ScriptPathFault FindScriptPathFault(const char *path);

// The first of the paths that the rule refuses, with its fault; null, `fault` sound, when
// every one may be used.
const char *FindRefusedPath(std::initializer_list<const char *> paths, ScriptPathFault &fault);

// The element of `path` that makes the fault, for findings: the device name's element or
// the climbing one; the whole path for a rooted one and a sound one.
const char *ScriptPathFaultElement(const char *path, ScriptPathFault fault, size_t &length);

// What the player is told, caption "エラー": the path, why it is refused, and `consequence`
// (what the program does not do, a sentence of its own). A text that does not fit is cut
// (it is only shown); false then.
extern const char scriptPathCaption[];
bool FormatScriptPathFault(char *out, size_t size, const char *path, ScriptPathFault fault, const char *consequence);

// The consequences of a refused path, one for each use.
extern const char scriptPathStopsInstall[];        // the game folder, the game's program
extern const char scriptPathSkipsProgram[];        // a program of <RUN>
extern const char scriptPathSkipsShortcut[];       // a shortcut: its target, its name or its icon
extern const char scriptPathSkipsMenuShortcuts[];  // the Start-menu folder
extern const char scriptPathSkipsMovie[];          // the opening movie
extern const char scriptPathSkipsSetup[];          // the DirectX setup
