// The text side of the shortcuts: splitting a shortcut line of <SHORTCUT_F>/<SHORTCUT_M>.
#pragma once
#include <stddef.h>

#include "config/buffer_sizes_core.h"

// FILE=LINK or FOLDER\FILE=LINK, and LINK split at its first "-" into the link's name and
// its icon's name (further "-" dropped).
struct ShortcutEntry {
    char firstPart[pathBufferSize];   // up to the first "\\" or "=", whichever comes first
    char secondPart[pathBufferSize];  // after that "\\" up to the first "=" (may hold "\\"); else empty
    bool inSubfolder;                 // a "\\" came before the "="
    char linkName[pathBufferSize];
    char iconName[pathBufferSize];  // empty when the link text has no "-"
};

// Splits a line (its line end already removed). False, with every field empty, for a line
// without "=" (it is skipped) or one whose parts do not fit.
bool SplitShortcutEntry(const char *line, ShortcutEntry &entry);
