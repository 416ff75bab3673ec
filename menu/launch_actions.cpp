#include "menu/launch_actions.h"

#include <windows.h>

#include "common/file_probes.h"
#include "common/list_entry.h"
#include "common/places_core.h"
#include "common/player_start.h"
#include "common/programs.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "config/script_paths.h"
#include "config/wide_files.h"
#include "config/wide_windows.h"
#include "menu/launch_paths_core.h"

// Makes the folder current; a folder that is missing, or whose path does not fit, gets the
// message, and the launcher stays where it was.
static void EnterFolder(bool formatted, const char *folder, const char *missingText)
{
    if (!formatted || !SetCurrentDirectoryCp932(folder))
        MessageBoxCp932(nullptr, missingText, "エラー", MB_OK);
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
        StartProcessAsPlayer(executable, nullptr);
    return true;
}

// The install folder of the installed uninstaller the menu may start: the one the game's entry
// in the list of programs names, when the install-path value names it too. The value alone
// is not enough: a script may keep it where any program of the user can point it at a
// folder holding a program of its own, which the elevated menu would then start.
static bool ListedInstallFolder(char (&folder)[512])
{
    char installPath[512] = {};
    return ReadInstallPath(installPath) && ReadOwnEntry(folder, sizeof folder) == entryOurs &&
           SameFolder(installPath, folder);
}

bool StartUninstaller()
{
    char installPath[512] = {};
    if (!ListedInstallFolder(installPath))
        return true;
    char folder[512] = {};
    bool folderFits = FormatRecordFolder(folder, sizeof folder, installPath);
    EnterFolder(folderFits, folder, "アンインストーラ格納フォルダがありません");
    char uninstaller[512] = {};
    if (FormatUninstallerPath(uninstaller, sizeof uninstaller, installPath))
        StartProcess(uninstaller, nullptr);
    return true;
}

bool InstalledUninstallerExists()
{
    char installPath[512] = {};
    char uninstaller[512] = {};
    return ListedInstallFolder(installPath) && FormatUninstallerPath(uninstaller, sizeof uninstaller, installPath) &&
           FileExists(uninstaller);
}

bool StartDirectXSetup()
{
    char value[512] = {};
    GetScriptString("DIRECTX-EXE=", value);
    if (!ScriptPathsUsable(nullptr, {value}, scriptPathSkipsSetup))
        return true;
    char program[512] = {};
    if (JoinPath(program, sizeof program, config.sourceDir, value))
        StartProcessAsPlayer(program, nullptr);  // starts in the disc's root
    return true;
}

bool PlayOpeningMovie()
{
    char value[512] = {};
    GetScriptString("OP_MOVE_DIR=", value);
    if (!ScriptPathsUsable(nullptr, {value}, scriptPathSkipsMovie))
        return true;
    char movie[512] = {};
    if (JoinPath(movie, sizeof movie, config.sourceDir, value))
        RunProgramAsPlayer(movie, config.sourceDir);
    return true;
}
