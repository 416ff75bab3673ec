// The installed uninstaller's entry: from the record folder it hands the run to a temp copy
// of itself, which uninstalls and then goes with its own file.
#include <windows.h>
#include <objbase.h>

#include "uninstaller/second_phase.h"
#include "uninstaller/uninstaller_run.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    PhaseArguments arguments;
    bool holdsOwnFile = false;
    if (!ReadPhaseArguments(arguments, holdsOwnFile))
        return 1;
    if (!arguments.secondPhase && StartSecondPhase(arguments.programPath))
        return 0;
    // The working folder may lie in the installation (the menu starts the program in the
    // record folder): it would keep that folder.
    char tempFolder[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof tempFolder, tempFolder);
    if (length > 0 && length < sizeof tempFolder)
        SetCurrentDirectoryA(tempFolder);
    CoInitialize(nullptr);
    const int exitCode = RunInstalledUninstaller(instance, arguments.programPath, showCommand);
    CoUninitialize();
    if (arguments.secondPhase && !holdsOwnFile)
        RemoveOwnFileAtRestart();
    return exitCode;
}
