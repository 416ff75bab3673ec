// The installed uninstaller's own texts: its window's title and its opening question. (The
// uninstall's texts are in uninstall/uninstall_texts.h, the shared ones in
// common/common_texts.h.)
#pragma once
#include <wchar.h>

extern const wchar_t uninstallerWindowTitle[];  // L"アンインストール"
extern const char startUninstallQuestion[];     // "アンインストールを開始します。"
