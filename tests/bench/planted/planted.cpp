// A DLL planted where a program must not look for its DLLs (the temp folder, the folder
// of a copied disc), under the name of a system DLL that is no KnownDLL. Loaded into a
// process, it leaves a marker file in C:\planted-markers naming itself and the process;
// each of its exports ends the process, as it is no real implementation.
#include <windows.h>
#include <stdio.h>

static void LeaveMarker(HMODULE self)
{
    char own[MAX_PATH] = {};
    char program[MAX_PATH] = {};
    if (!GetModuleFileNameA(self, own, sizeof own) || !GetModuleFileNameA(nullptr, program, sizeof program))
        return;
    const char *name = strrchr(own, '\\') ? strrchr(own, '\\') + 1 : own;
    CreateDirectoryA("C:\\planted-markers", nullptr);
    char markerPath[MAX_PATH] = {};
    snprintf(markerPath, sizeof markerPath, "C:\\planted-markers\\%s.%lu.txt", name, GetCurrentProcessId());
    char text[2 * MAX_PATH + 8] = {};
    const int length = snprintf(text, sizeof text, "%s\r\n%s\r\n", own, program);
    HANDLE marker = CreateFileA(markerPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(marker, text, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(marker);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        LeaveMarker(self);
    return TRUE;
}

// Every export: the caller's arguments are never looked at, and it never returns.
extern "C" void PlantedExport()
{
    ExitProcess(0xD11);
}
