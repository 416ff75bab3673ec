#include "common/common_texts.h"

const char errorCaption[] = "エラー";
const char questionCaption[] = "質問";
const char informationCaption[] = "情報";
const char requestCaption[] = "お願い";

const char gameRunningAtUninstallText[] =
    "%s が起動しています！\n%s を終了させてからアンインストールを実行してください";
