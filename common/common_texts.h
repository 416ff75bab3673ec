// The texts and captions that more than one feature or program shows.
#pragma once

extern const char errorCaption[];        // "エラー"
extern const char questionCaption[];     // "質問"
extern const char informationCaption[];  // "情報"
extern const char requestCaption[];      // "お願い"

// The game runs while its uninstall would start (%s the game's title, twice).
extern const char gameRunningAtUninstallText[];
