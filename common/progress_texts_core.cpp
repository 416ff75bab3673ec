/*
 * Supplies the progress dialog's wording: CP932 for the formatted file label, UTF-16 for the fixed
 * texts.
 */
#include "common/progress_texts_core.h"

const char copyLabelForm[] = "..%sをコピー中";
// The leading backslash matches a path's last part, which keeps its own.
const char makingFoldersName[] = "\\フォルダを作成中";
const char deleteLabelForm[] = "..%sを削除中";

const wchar_t installingTitle[] = L"インストール中";
const wchar_t installingMessage[] = L"ファイルをコピーしています、しばらくお待ちください・・・・・・";
const wchar_t uninstallingTitle[] = L"アンインストール中";
const wchar_t uninstallingMessage[] = L"ファイルを消去しています、しばらくお待ちください・・・・・・・";
