// The installed uninstaller's entry: from the record folder it hands the run to a copy of
// itself in a hand-over folder, which uninstalls and then goes with its file and folder.
#include <windows.h>
#include <objbase.h>

#include "uninstaller/second_phase.h"
#include "uninstaller/uninstaller_run.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    PhaseArguments arguments;
    if (!ReadPhaseArguments(arguments))
        return 1;
    if (!arguments.secondPhase && StartSecondPhase(arguments.programPath))
        return 0;
    // The working folder may lie in the installation (the menu starts the program in the
    // record folder): it would keep that folder. The system folder is one that no user
    // writes and no uninstall removes.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        SetCurrentDirectoryW(systemFolder);
    CoInitialize(nullptr);
    const int exitCode = RunInstalledUninstaller(instance, arguments.programPath, showCommand);
    CoUninitialize();
    LeaveSecondPhase(arguments);
    return exitCode;
}
