// The captions the backdrop draws over its pictures.
#pragma once

extern const char waitCaption[];       // "しばらくお待ちください・・・・・・"
extern const char installCaption[];    // "インストール"
extern const char uninstallCaption[];  // "アンインストール"
