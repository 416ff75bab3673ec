// The uninstall settings dialog (110): complete deletion or keeping the save data.
#pragma once
#include <windows.h>

// Shows dialog 110 over the owner; returns the outcome and leaves it in dialogResult (true:
// "アンインストール開始"), and sets keepSaveData. A dialog that could not be shown gives
// false.
bool ShowUninstallSettings(HWND owner);
INT_PTR CALLBACK UninstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
