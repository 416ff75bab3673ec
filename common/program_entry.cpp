// The first instruction of both programs (the linker's entry, ahead of the C run-time's
// start): from here on a DLL loaded by name comes from the system folder only.
//
// Both programs run elevated, and either may run from a folder another user can write
// (a disc image unpacked into Downloads; the installed uninstaller's copy). Their static
// imports are Windows' KnownDLLs only (kernel32, user32, gdi32, advapi32, shell32, ole32,
// msvcrt: the loader takes those from the system's own list, never from the program's
// folder), plus, for Install.exe, the disc's own dsetup.dll, which the loader takes from
// the program's folder on purpose. Everything loaded later by name (the common controls,
// and what the system's DLLs load themselves: uxtheme, version ...) would otherwise be
// looked for in the program's folder first, then the working folder and PATH.
#include <windows.h>

extern "C" int WinMainCRTStartup();

extern "C" __attribute__((force_align_arg_pointer)) int ProgramEntry()
{
    // It fails only for flags it does not know: a program that cannot restrict its search
    // must not go on to load anything.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        ExitProcess(1);
    return WinMainCRTStartup();
}
