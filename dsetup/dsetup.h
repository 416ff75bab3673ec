// The DirectX setup library's version query, imported by ordinal 11.
#pragma once
#include <windows.h>

extern "C" INT WINAPI DirectXSetupGetVersion(DWORD *version, DWORD *revision);
