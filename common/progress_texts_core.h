// The texts of the progress dialog: its titles and messages, and the file label's forms.
#pragma once

extern const char copyLabelForm[];      // "..%sをコピー中": the file from its last backslash
extern const char makingFoldersName[];  // "\\フォルダを作成中": the copy's label before a file
extern const char deleteLabelForm[];    // "..%sを削除中"

extern const wchar_t installingTitle[];      // L"インストール中"
extern const wchar_t installingMessage[];    // L"ファイルをコピーしています、…"
extern const wchar_t uninstallingTitle[];    // L"アンインストール中"
extern const wchar_t uninstallingMessage[];  // L"ファイルを消去しています、…"
