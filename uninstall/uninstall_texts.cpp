#include "uninstall/uninstall_texts.h"

const char recordMismatchText[] = "アンインストール情報が一致しないため、アンインストールを中止しました。\n%s";

const char missingRecordFileText[] = "%s　ファイルが見つかりません！！";
const char missingRecordCaption[] = "警告！！";
const char installAgainText[] = "完全に削除したい時はもう一度インストールしてください";
const char installAgainCaption[] = "お願い！！";

const char chooseUninstallModeText[] = "アンインストールモードのどちらかを選択してください";
const char leaveUninstallQuestion[] = "アンインストールを終了しても宜しいですか？";

const char uninstallingWindowTitle[] = "アンインストール中";
const char uninstallEndedTitle[] = "アンインストール終了";

const char closingDoneText[] = "アンインストールが無事終了致しました。";
const char closingAtRestartText[] =
    "アンインストールが終了致しました。\n"
    "使用中のファイルがあったため、一部のファイルはパソコンの次回起動時に削除されます。";
const char closingFilesLeftText[] =
    "アンインストールが終了致しました。\n"
    "一部のファイルを削除できませんでした。インストール先のフォルダを確かめてください。";
const char closingCaption[] = "御待たせ致しました";
