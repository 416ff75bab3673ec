/*
 * Holds the wording of start-up's window titles, prompts and warnings. Wide texts go to wide calls
 * and narrow ones to the CP932 wrappers, so a text's type must match its caller.
 */
#include "launcher/launcher_texts.h"

const wchar_t mainWindowTitle[] = L"起動メニュー";
const char installWindowTitle[] = "インストール";

const char insertDiscText[] = "「ブリムベイル Ver1.00」DVD-ROMをDVD-ROMドライブに挿入し、\n"
                              "メディアが認識したのを確認して「OK」ボタンを押して下さい。";
const char insertDiscCaption[] = "ドライブ選択";
const char discTakenOutText[] = "DVD-ROMを抜かないで下さい";
const char discNotFoundText[] = "ブリムベイル Ver1.00 DVD-ROMを検出できませんでした。\n\n"
                                "DVD-ROMが挿入されている場合はメディアを認識するまでお待ち\n"
                                "頂き、もう一度外部インストーラーを実行して下さい。\n\n"
                                "※DVD-ROM上の起動メニューが立ち上がった場合は「終了」\n"
                                "　して下さい。";

const char scriptMissingText[] = "%s がインストーラーと同ディレクトリ上に見つかりません";

// Yes installs again into the folder shown; No takes the unfinished files back, and one of the two
// texts below follows if some remain.
const char unfinishedInstallQuestion[] =
    "前回のインストールが完了していません。\n%s\n\n"
    "「はい」でもう一度インストールします。\n"
    "「いいえ」でインストールしたファイルを削除し、インストール前の状態に戻します。";
const char unfinishedTakenBackAtRestartText[] = "使用中のファイルがあったため、インストールしたファイルの一部は"
                                                "パソコンの次回起動時に削除されます。";
const char unfinishedNotTakenBackText[] = "インストールしたファイルの一部を削除できませんでした。\n"
                                          "インストール先のフォルダを確かめてください。";

// The folders are appended with a line break before each, so this text's own final break leaves a
// blank line above them.
const wchar_t unheldShellFoldersText[] =
    L"次のフォルダの名前には扱えない文字が含まれているため、ショートカットを作成できません。\n";
const wchar_t unheldShellFoldersCaption[] = L"注意";

const char directXSetupQuestion[] = "%s をプレイして頂くには\n%sが必要です\n%sをインストールを開始しますか？";
const char directXSetupCaution[] = "DirectX(R) セットアップ中のトラブルは弊社では責任を負いかねますのでご了承下さい";
