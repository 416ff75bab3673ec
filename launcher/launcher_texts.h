// The texts of the launcher's start-up, its window and its dispatch of the menu's choice.
#pragma once

extern const wchar_t mainWindowTitle[];  // L"起動メニュー": the window before a run names it
extern const char installWindowTitle[];  // "インストール": the window during a run

// Finding the disc.
extern const char insertDiscText[];
extern const char insertDiscCaption[];  // "ドライブ選択"
extern const char discTakenOutText[];   // "DVD-ROMを抜かないで下さい"
extern const char discNotFoundText[];

// The setup script is not beside the program (%s the script's name).
extern const char scriptMissingText[];

// An installation that a stop left unfinished (%s its install folder), and its take-back.
extern const char unfinishedInstallQuestion[];
extern const char unfinishedTakenBackAtRestartText[];
extern const char unfinishedNotTakenBackText[];

// The shell folders whose names CP932 cannot hold: the folders follow, one a line.
extern const wchar_t unheldShellFoldersText[];
extern const wchar_t unheldShellFoldersCaption[];  // L"注意"

// The DirectX setup: the question (%s the game's title, then the DirectX's name twice), and
// the caution that follows Yes.
extern const char directXSetupQuestion[];
extern const char directXSetupCaution[];
