#include "launcher/startup.h"

#include "config/install_config.h"
#include "launcher/launcher_texts.h"
#include "launcher/main_window.h"
#include "common/common_texts.h"
#include "common/game_run_hold.h"
#include "common/disc_probe.h"
#include "common/media_core.h"
#include "config/buffer_sizes_core.h"
#include "config/registry_location.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"
#include "install/restored_installation.h"
#include "install/unfinished_install.h"
#include "uninstall/removed_installation.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <string>

// The drive list's buffers, wide and CP932: far more than the roots of 26 drives ("C:\\" and
// its zero each) and the list's own ending zero.
enum { driveListSize = 1024 };

// The drive roots as the platform lists them, in CP932: each ended by a zero, the list by
// an empty one. False when the list does not fit or a root is no CP932 text.
static bool ListDriveRoots(char (&drives)[driveListSize])
{
    wchar_t wide[driveListSize] = {};
    const DWORD listed = GetLogicalDriveStringsW(driveListSize, wide);
    if (listed == 0 || listed >= driveListSize)
        return false;
    size_t used = 0;
    for (const wchar_t *root = wide; *root != L'\0'; root += wcslen(root) + 1) {
        if (Cp932FromWide(root, drives + used, sizeof drives - used - 1) != TextConversion::Done)
            return false;
        used += strlen(drives + used) + 1;
    }
    drives[used] = '\0';
    return true;
}

// Drive roots compared as the platform compares names: without regard to case.
static bool SameRoot(const char *listed, const char *root)
{
    std::wstring wideListed;
    std::wstring wideRoot;
    return WideFromCp932(listed, wideListed) == TextConversion::Done &&
           WideFromCp932(root, wideRoot) == TextConversion::Done &&
           lstrcmpiW(wideListed.c_str(), wideRoot.c_str()) == 0;
}

// The root of the drive that this program was started from, when it is one of the listed
// drive roots (a program on a network share or a mounted folder has none).
static bool OwnDriveRoot(const char *drives, size_t length, char (&root)[MAX_PATH])
{
    char program[MAX_PATH] = {};
    if (GetModuleFileNameCp932(nullptr, program, sizeof program) == 0 ||
        !GetVolumePathNameCp932(program, root, sizeof root))
        return false;
    size_t at = 0;
    while (const char *listed = NextDriveRoot(drives, length, &at))
        if (SameRoot(listed, root))
            return true;
    return false;
}

// Every root is examined; the last accepted one stays the current directory.
static bool ScanDrives(const char *drives, size_t length)
{
    bool found = false;
    size_t at = 0;
    while (const char *root = NextDriveRoot(drives, length, &at)) {
        if (!DiscIsPresent(root))
            continue;
        if (SetCurrentDirectoryCp932(root))
            found = true;
        else
            MessageBoxCp932(nullptr, discTakenOutText, errorCaption, MB_OK);
    }
    return found;
}

bool DetectMedia()
{
    if (MessageBoxCp932(config.mainWindow, insertDiscText, insertDiscCaption, MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
        return false;

    char drives[driveListSize] = {};
    bool found = false;
    if (ListDriveRoots(drives)) {
        // Started from the disc itself: that is the disc, whatever else carries its label.
        char own[MAX_PATH] = {};
        found = OwnDriveRoot(drives, sizeof drives, own) && DiscIsPresent(own) && SetCurrentDirectoryCp932(own);
        if (!found)
            found = ScanDrives(drives, sizeof drives);
    }
    if (!found)
        MessageBoxCp932(nullptr, discNotFoundText, errorCaption, MB_OK);
    return found;
}

bool AskAboutUnfinishedInstall()
{
    // The state folder tells what a power cut took from the registry: an uninstall past its
    // files is finished, an installation whole on the disk gets its registry values again;
    // neither asks anything.
    if (FinishRemovedInstallation())
        return false;
    char folder[pathBufferSize];
    if (!ReadUnfinishedMark(folder)) {
        RestoreLostRegistryValues();
        return false;
    }
    // The install-path value comes after the record: with it the installation is whole, and
    // the mark was left by a stop just before it went.
    if (IsInstalled()) {
        ClearUnfinishedMark();
        return false;
    }
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, unfinishedInstallQuestion, folder);
    if (MessageBoxCp932(config.mainWindow, text, questionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PrepareInstallAgain(folder);
        return true;
    }
    // The take-back changes the machine: not while another run of the game's install or
    // uninstall goes on (the player is told; the next start asks again). The hold then stays
    // with this process, as an install run's does.
    if (RefusedByAnotherGameRun(config.mainWindow, config.registryLocation, config.gameTitle, gameRunInstall))
        return false;
    // A file that another program held goes at the system's next start: the player is told
    // so, and the mark stays until nothing is left.
    if (TakeBackUnfinishedInstall(folder))
        return false;
    if (lastUnfinishedTakeBack == takenBackAtRestart)
        MessageBoxCp932(config.mainWindow, unfinishedTakenBackAtRestartText, informationCaption,
                        MB_OK | MB_ICONINFORMATION);
    else
        MessageBoxCp932(config.mainWindow, unfinishedNotTakenBackText, errorCaption, MB_OK | MB_ICONWARNING);
    return false;
}

// The shell folders that CP932 could hold neither by their names nor by short ones, as the
// platform names them, one a line.
static std::wstring unheldFolders;

void GetSpecialFolderPath(char *out, int folderId)
{
    LPITEMIDLIST items = nullptr;
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderLocation(config.mainWindow, folderId, &items);
    if (items) {
        SHGetPathFromIDListW(items, path);
        CoTaskMemFree(items);
    }
    // A folder named outside CP932 goes by its short name; one without a short name is used
    // as a missing folder is, empty, and is reported before an install needs it.
    if (Cp932PathFromPlatform(path, out, pathBufferSize) != TextConversion::Done) {
        memset(out, 0, pathBufferSize);
        unheldFolders += L"\n";
        unheldFolders += path;
    }
}

void ReportUnheldShellFolders()
{
    if (unheldFolders.empty())
        return;
    const std::wstring text = unheldShellFoldersText + unheldFolders;
    MessageBoxWide(config.mainWindow, text.c_str(), unheldShellFoldersCaption, MB_OK | MB_ICONWARNING);
}

int QuitPath()
{
    PostQuitMessage(0);
    return FrameLoop();
}
