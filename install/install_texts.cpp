/*
 * Holds the wording of the install's questions, dialogs and window caption; texts with %s or %d
 * are formats whose arguments must match in order and type. The header has to come first: its
 * extern declarations give these const arrays external linkage, without which other files could
 * not link to them.
 */
#include "install/install_texts.h"

const char installStartQuestion[] = "インストールを開始します。";
const char uninstallStartQuestion[] = "アンインストールを開始します。";
const char desktopShortcutQuestion[] = "デスクトップにショートカットを作成しますか？";
const char installingWindowTitle[] = "インストール中・・";
// StopInstallRun puts the state folder's path in %s and shows this in place of the usual message
// about a stopped copy.
const char stateFolderRefusedText[] =
    "インストール情報を保存するフォルダを使用できないため、インストールを中止しました。\n%s";

const char requestExclaimedCaption[] = "お願い！";
const char fullInstallSizeFormat[] = "フルインストール(%d MB)";
const char minimumInstallSizeFormat[] = "最小インストール(%d MB)";
const char makerFolderNoteFormat[] = "上記フォルダに「%s\\%s」を追加作成します";
const char unholdableFolderText[] = "「%s」には使用できない文字が含まれています。他の場所を選択して下さい！";
const char browseFolderTitle[] = "インストールする場所を選択してください";
const char newFolderCaption[] = "新規フォルダ作成";
const char newFolderNoticeFormat[] = "「%s」フォルダがありませんので新規作成します";
const char folderNotMadeText[] = "フォルダを作成できませんでした";
const char noInstallTypeText[] = "フルインストールか最小インストールのどちらかを選択して下さい。";
const char zeroSpaceText[] = "容量が０です。他の場所を選択して下さい！";
const char settingsShortageText[] =
    "容量不足です。他の場所を選択するか、容量を空けてからもう一度インストールしてください。";
const char linkedDestinationFormat[] =
    "「%s」はリンクのため、インストール先に使用できません。他の場所を選択して下さい！";
const char quitInstallQuestion[] = "インストール終了して宜しいですか？";
const char confirmationSizeFormat[] = "%d MB 使用します";
const char fullInstallName[] = "フルインストール";
const char minimumInstallName[] = "最小インストール";
// The two literals join with nothing between them, so the break inside a word does not show.
const char confirmationShortageText[] = "容量不足です。他の場所を選択するか、インストールタイプを変更するか、容量を空け"
                                        "てからもう一度インストールしてください。";

const char shortcutFailedText[] = "ショートカット作成失敗";
const char faultLogLineFormat[] = "\n\nログ: %s";
