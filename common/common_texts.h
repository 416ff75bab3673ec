// The texts and captions that more than one feature or program shows.
#pragma once

extern const char errorCaption[];        // "エラー"
extern const char questionCaption[];     // "質問"
extern const char informationCaption[];  // "情報"
extern const char requestCaption[];      // "お願い"
extern const char cautionCaption[];      // "注意"

// The game runs while its uninstall would start (%s the game's title, twice).
extern const char gameRunningAtUninstallText[];

// Another run of the game's install or uninstall holds the game's run hold: the title, the
// title's joint, the holder's kind, and (when the kind is known) the kind again and its
// joint. The kind names below; a title that is empty takes no joint.
extern const char anotherRunHeldText[];
extern const char anotherRunTitleJoint[];      // " の"
extern const char anotherRunKindJoint[];       // "が"
extern const char anotherRunEitherKindName[];  // "インストールかアンインストール"
extern const char anotherRunInstallName[];     // "インストール"
extern const char anotherRunUninstallName[];   // "アンインストール"

// A start that the desktop shell could not take: the file, then why (one of the two causes).
extern const char notStartedAsPlayerText[];
extern const char desktopShellMissingCause[];
extern const char desktopShellLacksStepCause[];

// The title of the shell's own progress window while it deletes.
extern const wchar_t shellDeletingTitle[];  // L"削除中・・・・"
