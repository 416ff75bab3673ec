// The texts and captions of the uninstall: its warnings, its settings' questions, the main
// window's titles while it runs and its closing notice. (The captions that other features
// show too are in common/common_texts.h.)
#pragma once

// The record, the list entry or the install-path value is not this installation's (%s the
// install folder): nothing is deleted. Shown by the launcher and the installed uninstaller.
extern const char recordMismatchText[];

// A record file is missing (%s its path), then the request to install again.
extern const char missingRecordFileText[];  // "%s　ファイルが見つかりません！！"
extern const char missingRecordCaption[];   // "警告！！"
extern const char installAgainText[];
extern const char installAgainCaption[];  // "お願い！！"

// The settings: no mode chosen, and the question before the uninstall is left.
extern const char chooseUninstallModeText[];
extern const char leaveUninstallQuestion[];

// The main window's title while the files go, and once they are gone.
extern const char uninstallingWindowTitle[];  // "アンインストール中", the main window's
extern const char uninstallEndedTitle[];      // "アンインストール終了"

// The closing notice: everything gone, files left to the next start, or files that stayed.
extern const char closingDoneText[];
extern const char closingAtRestartText[];
extern const char closingFilesLeftText[];
extern const char closingCaption[];  // "御待たせ致しました"
