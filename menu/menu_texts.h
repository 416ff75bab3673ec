// The texts of the launch menu and of the programs it starts.
#pragma once

extern const char gameFolderMissingText[];         // "実行ファイル格納フォルダがありません"
extern const char uninstallerFolderMissingText[];  // "アンインストーラ格納フォルダがありません"
extern const char executableMissingText[];         // %s the game's program without ".exe"

// The DirectX the game needs is missing (%s the game's title, then the DirectX's name):
// to play, when the disc names no DirectX setup; to install, when it does.
extern const char directXToPlayText[];
extern const char directXToInstallText[];
extern const char directXNoticeCaption[];  // "お願いします。"
