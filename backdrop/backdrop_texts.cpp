/*
 * Holds the wording that BackdropThread copies into its caption buffers before its first pass.
 */
#include "backdrop/backdrop_texts.h"

const char waitCaption[] = "しばらくお待ちください・・・・・・";
const char installCaption[] = "インストール";
const char uninstallCaption[] = "アンインストール";
