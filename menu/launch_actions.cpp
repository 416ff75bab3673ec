#include "menu/launch_actions.h"

#include <windows.h>

#include "common/common_texts.h"
#include "common/file_probes.h"
#include "common/list_entry.h"
#include "common/places_core.h"
#include "common/player_start.h"
#include "common/programs.h"
#include "common/state_folder.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "config/script_paths.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"
#include "menu/launch_paths_core.h"
#include "menu/menu_texts.h"

// Makes the folder current; a folder that is missing, or whose path does not fit, gets the
// message, and the launcher stays where it was.
static void EnterFolder(bool formatted, const char *folder, const char *missingText)
{
    if (!formatted || !SetCurrentDirectoryCp932(folder))
        MessageBoxCp932(nullptr, missingText, errorCaption, MB_OK);
}

void StartGame()
{
    char installPath[pathBufferSize] = {};
    ReadInstallPath(installPath);
    char executable[pathBufferSize] = {};
    bool executableFits = FormatInstalledExecutable(executable, sizeof executable, installPath, config.gameExe);
    char folder[pathBufferSize] = {};
    bool folderFits = FormatGameWorkingFolder(folder, sizeof folder, installPath);
    EnterFolder(folderFits, folder, gameFolderMissingText);
    // The game starts in the launcher's current folder: its "prg" folder, or the disc's root.
    if (executableFits)
        StartProcessAsPlayer(executable, nullptr, nullptr);
}

// The install folder of the installed uninstaller the menu may start: the one the game's entry
// in the list of programs names, when the install-path value names it too. The value alone
// is not enough: a script may keep it where any program of the user can point it at a
// folder holding a program of its own, which the elevated menu would then start.
static bool ListedInstallFolder(char (&folder)[pathBufferSize])
{
    char installPath[pathBufferSize] = {};
    return ReadInstallPath(installPath) && ReadOwnEntry(folder, sizeof folder) == entryOurs &&
           SameFolder(installPath, folder);
}

// The installed uninstaller the menu starts, and the folder it starts in: the state folder's
// uninstall1.exe when the installation has a state folder; the record folder's only for an
// installation made before the state folder, which has none. A state folder that is not
// trusted starts nothing: the record folder's program may be anyone's.
static bool ListedUninstaller(char (&uninstaller)[pathBufferSize], char (&folder)[pathBufferSize])
{
    char installPath[pathBufferSize] = {};
    if (!ListedInstallFolder(installPath))
        return false;
    DWORD error = 0;
    switch (CheckStateFolder(error)) {
    case stateFolderTrusted:
        return StateFolderOfGame(folder, sizeof folder) &&
               FormatStateUninstallerPath(uninstaller, sizeof uninstaller, config.registryLocation);
    case stateFolderMissing:
        return FormatRecordFolder(folder, sizeof folder, installPath) &&
               FormatUninstallerPath(uninstaller, sizeof uninstaller, installPath);
    default:
        return false;
    }
}

void StartUninstaller()
{
    char uninstaller[pathBufferSize] = {};
    char folder[pathBufferSize] = {};
    if (!ListedUninstaller(uninstaller, folder))
        return;
    EnterFolder(true, folder, uninstallerFolderMissingText);
    StartProcess(uninstaller, nullptr);
}

bool InstalledUninstallerExists()
{
    char uninstaller[pathBufferSize] = {};
    char folder[pathBufferSize] = {};
    return ListedUninstaller(uninstaller, folder) && FileExists(uninstaller);
}

void StartDirectXSetup()
{
    char value[pathBufferSize] = {};
    GetScriptString("DIRECTX-EXE=", value);
    if (!ScriptPathsUsable(nullptr, {value}, scriptPathSkipsSetup))
        return;
    char program[pathBufferSize] = {};
    if (JoinPath(program, config.sourceDir, value))
        StartProcessAsPlayer(program, nullptr, nullptr);  // starts in the disc's root
}

void PlayOpeningMovie()
{
    char value[pathBufferSize] = {};
    GetScriptString("OP_MOVE_DIR=", value);
    if (!ScriptPathsUsable(nullptr, {value}, scriptPathSkipsMovie))
        return;
    char movie[pathBufferSize] = {};
    if (JoinPath(movie, config.sourceDir, value))
        RunProgramAsPlayer(movie, config.sourceDir, nullptr);
}
