// The uninstall state machine, stepped by the frame loop while mode is 1, and its settings
// dialog (110).
#pragma once
#include <windows.h>
#include <stdint.h>

extern int uninstallState;          // 0 start, 9 settings, 1 begin deletion, 2 progress, 3 done, 5 end
extern uint8_t rootNeedsSeparator;  // installRoot does not end in a backslash
extern char copyListPath[260];      // the loaded "CP_Data.suk"
extern char recordPath[256];        // the loaded "AN_Data.suk"

void StepUninstall();

// Shows dialog 110 over the owner; sets dialogResult (true: "アンインストール開始") and
// keepSaveData.
void ShowUninstallSettings(HWND owner);
INT_PTR CALLBACK UninstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
