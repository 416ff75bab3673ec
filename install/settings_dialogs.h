// The install settings dialog (105) and the confirmation dialog (108).
#pragma once
#include <windows.h>

void ShowInstallSettings(HWND owner);
void ShowConfirmation(HWND owner);
