/*
 * Defines the shared message texts, some of them format strings whose %s are filled by position,
 * so their number and order have to match the caller's arguments.
 */
#include "common/common_texts.h"

const char errorCaption[] = "エラー";
const char questionCaption[] = "質問";
const char informationCaption[] = "情報";
const char requestCaption[] = "お願い";
const char cautionCaption[] = "注意";

const char gameRunningAtUninstallText[] =
    "%s が起動しています！\n%s を終了させてからアンインストールを実行してください";

// ShowAnotherRun fills the five %s; when the holder's kind is unknown the last two are empty, and
// the second line starts at its fixed words.
const char anotherRunHeldText[] = "%s%s%sが起動しています！\n%s%s終わってからもう一度実行してください";
const char anotherRunTitleJoint[] = " の";
const char anotherRunKindJoint[] = "が";
const char anotherRunEitherKindName[] = "インストールかアンインストール";
const char anotherRunInstallName[] = "インストール";
const char anotherRunUninstallName[] = "アンインストール";

const char notStartedAsPlayerText[] = "「%s」を起動できませんでした。\n%s\n管理者の権限では起動しません。";
const char desktopShellMissingCause[] =
    "デスクトップのシェル（エクスプローラー）が動いていないため、ユーザーの権限で起動できません。";
const char desktopShellLacksStepCause[] =
    "デスクトップのシェルがこの起動に対応していないため、ユーザーの権限で起動できません。";

const wchar_t shellDeletingTitle[] = L"削除中・・・・";
