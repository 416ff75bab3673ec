#include "launcher/probes.h"

#include "dsetup/dsetup.h"
#include "config/directx_core.h"
#include "launcher/probes_core.h"

#include <windows.h>

uint8_t QueryOsClass()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return ClassifyOsVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

uint8_t QueryDirectXRank()
{
    DWORD version = 0;
    // A failed query leaves the word untouched and reports 0: rank 0, below every need.
    if (!DirectXSetupGetVersion(&version, nullptr))
        return 0;
    return RankFromDirectXVersion(version);
}
