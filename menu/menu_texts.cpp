/*
 * Message box wording, partly snprintf formats that the launch menu fills in.
 */
#include "menu/menu_texts.h"

const char gameFolderMissingText[] = "実行ファイル格納フォルダがありません";
const char uninstallerFolderMissingText[] = "アンインストーラ格納フォルダがありません";
const char executableMissingText[] = "インストールされたフォルダに%s.exeが存在しません";

// One snprintf call serves both texts: keep their %s alike in number and order.
const char directXToPlayText[] = "%s をプレイして頂くには\n%sをインストールして下さい。";
const char directXToInstallText[] = "%s をインストールして頂くには\n%sをインストールして下さい。";
const char directXNoticeCaption[] = "お願いします。";
