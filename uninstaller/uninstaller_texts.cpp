/*
 * Defines the window title and opening question, wide and narrow respectively.
 */
#include "uninstaller/uninstaller_texts.h"

const wchar_t uninstallerWindowTitle[] = L"アンインストール";
const char startUninstallQuestion[] = "アンインストールを開始します。";
