#include "menu/launch_actions.h"

#include <windows.h>
#include <shellapi.h>

#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "menu/launch_paths_core.h"

// Every process start: the size 68, the fill-attribute flag with attribute 0, the rest 0.
static STARTUPINFOA LaunchStartupInfo()
{
    STARTUPINFOA startup = {};
    startup.cb = 68;
    startup.dwFlags = STARTF_USEFILLATTRIBUTE;
    startup.dwFillAttribute = 0;
    return startup;
}

// Starts the program without a command line, without inherited handles or creation flags,
// with the launcher's environment; does not wait. `directory` null: the launcher's own.
static void StartProcess(const char *program, const char *directory)
{
    STARTUPINFOA startup = LaunchStartupInfo();
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, directory, &startup,
                       &started)) {
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
}

// Makes the folder current; a folder that is missing, or whose path does not fit, gets the
// message, and the launcher stays where it was.
static void EnterFolder(bool formatted, const char *folder, const char *missingText)
{
    if (!formatted || !SetCurrentDirectoryA(folder))
        MessageBoxA(nullptr, missingText, "エラー", MB_OK);
}

bool StartGame()
{
    char installPath[512] = {};
    ReadInstallPath(installPath);
    char executable[512] = {};
    bool executableFits = FormatInstalledExecutable(executable, sizeof executable, installPath, config.gameExe);
    char folder[512] = {};
    bool folderFits = FormatGameWorkingFolder(folder, sizeof folder, installPath);
    EnterFolder(folderFits, folder, "実行ファイル格納フォルダがありません");
    // The game starts in the launcher's current folder: its "prg" folder, or the disc's root.
    if (executableFits)
        StartProcess(executable, nullptr);
    return true;
}

bool StartUninstaller()
{
    char installPath[512] = {};
    ReadInstallPath(installPath);
    char folder[512] = {};
    bool folderFits = FormatUninstallerFolder(folder, sizeof folder, installPath);
    EnterFolder(folderFits, folder, "アンインストーラ格納フォルダがありません");
    char uninstaller[512] = {};
    if (FormatUninstallerPath(uninstaller, sizeof uninstaller, installPath))
        StartProcess(uninstaller, nullptr);
    return true;
}

bool StartDirectXSetup()
{
    char value[512] = {};
    GetScriptString("DIRECTX-EXE=", 12, value);
    char program[512] = {};
    if (JoinPath(program, sizeof program, config.sourceDir, value))
        StartProcess(program, nullptr);  // starts in the disc's root
    return true;
}

bool PlayOpeningMovie()
{
    char value[512] = {};
    GetScriptString("OP_MOVE_DIR=", 12, value);
    char movie[512] = {};
    if (JoinPath(movie, sizeof movie, config.sourceDir, value))
        RunProgram(movie, config.sourceDir);
    return true;
}

bool RunProgram(const char *file, const char *directory)
{
    if (NamesExecutable(file))
        StartProcess(file, directory);
    else
        ShellExecuteA(nullptr, "open", file, nullptr, directory, SW_SHOWNORMAL);
    return true;
}
