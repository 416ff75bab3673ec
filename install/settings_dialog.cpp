// Dialog 105: the install type and the destination, with the space checks and the maker
// folder below the destination.
#include "install/settings_dialogs.h"

#include "common/dialog_runner.h"
#include "common/file_probes.h"
#include "common/places_core.h"
#include "common/run_state.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "install/run_rollback.h"
#include "install/space_check_core.h"
#include "install/unfinished_install.h"
#include "resources/resource.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

double requiredBytes = 0.0;

// Read when the dialog opens.
static int32_t fullSizeMB = 0;
static int32_t miniSizeMB = 0;

double DestinationFreeBytes(const char *path)
{
    // The folder itself, or the nearest one above it that is there (the install root may
    // not be made yet), never above the volume's root.
    char folder[512];
    char above[512];
    char name[512];
    char queried[512];
    if (!CopyWithoutTrailingBackslash(folder, sizeof folder, path))
        return 0.0;
    const size_t rootLength = PathRootLength(folder);
    if (rootLength == 0)
        return 0.0;
    while (strlen(folder) > rootLength && !PathExists(folder, true) &&
           SplitAtLastBackslash(folder, above, sizeof above, name, sizeof name) && strlen(above) >= rootLength)
        memcpy(folder, above, sizeof folder);
    if (!FormatFolderPrefix(queried, sizeof queried, folder))
        return 0.0;
    ULARGE_INTEGER available = {};
    const bool ok = GetDiskFreeSpaceExA(queried, &available, nullptr, nullptr) != 0;
    return FreeBytes(ok, available.HighPart, available.LowPart);
}

static void SetTextf(HWND dialog, int id, const char *format, int32_t value)
{
    char text[512] = {};
    snprintf(text, sizeof text, format, value);
    SetDlgItemTextA(dialog, id, text);
}

// Moves a control to client position x, y; width and height change by the given amounts.
static void PlaceControl(HWND dialog, int id, int x, int y, int widthChange, int heightChange)
{
    HWND control = GetDlgItem(dialog, id);
    RECT rect = {};
    GetWindowRect(control, &rect);
    MoveWindow(control, x, y, rect.right - rect.left + widthChange,
               rect.bottom - rect.top + heightChange, TRUE);
}

static void InitialiseSettings(HWND dialog)
{
    fullSizeMB = GetScriptInt("FULL_SIZE=");
    SetTextf(dialog, IDC_SETTINGS_FULL, "フルインストール(%d MB)", fullSizeMB);
    miniSizeMB = GetScriptInt("MINI_SIZE=");
    SetTextf(dialog, IDC_SETTINGS_MINIMUM, "最小インストール(%d MB)", miniSizeMB);

    // The "Program Files" folder of the desktop's drive.
    char destination[512] = {};
    snprintf(destination, sizeof destination, "%.3sProgram Files", config.desktopDir);
    // Installed again, an unfinished installation goes where it was.
    if (unfinishedDestination[0])
        snprintf(destination, sizeof destination, "%s", unfinishedDestination);
    SetDlgItemTextA(dialog, IDC_SETTINGS_DESTINATION, destination);
    CheckRadioButton(dialog, IDC_SETTINGS_FULL, IDC_SETTINGS_MINIMUM, IDC_SETTINGS_FULL);

    if (config.gameFolder[0]) {
        char note[1024] = {};
        snprintf(note, sizeof note, "上記フォルダに「%s%s%s%s%s\\%s」を追加作成します", makerFolder,
                 "", "", "", "", config.gameFolder);
        EnableWindow(GetDlgItem(dialog, IDC_SETTINGS_FOLDER_NOTE), TRUE);
        SetDlgItemTextA(dialog, IDC_SETTINGS_FOLDER_NOTE, note);
    } else {
        ShowWindow(GetDlgItem(dialog, IDC_SETTINGS_FOLDER_NOTE), SW_HIDE);
    }

    // There is no movie choice: the type group takes the movie group's place.
    ShowWindow(GetDlgItem(dialog, IDC_SETTINGS_MOVIE_GROUP), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_SETTINGS_MOVIE), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_SETTINGS_NO_MOVIE), SW_HIDE);
    PlaceControl(dialog, IDC_SETTINGS_TYPE_GROUP, 10, 10, -10, 50);
    PlaceControl(dialog, IDC_SETTINGS_FULL, 30, 55, 0, 0);
    PlaceControl(dialog, IDC_SETTINGS_MINIMUM, 230, 55, 0, 0);
}

int BrowseInstallFolder(HWND owner, char *out)
{
    IMalloc *allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator)
        return 0;
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pidlRoot = nullptr;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = "インストールする場所を選択してください";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    if (!chosen) {
        snprintf(out, 512, "%s", "");
        allocator->Release();
        return 0;
    }
    char path[MAX_PATH] = {};
    bool converted = SHGetPathFromIDListA(chosen, path) && path[0];
    allocator->Free(chosen);
    allocator->Release();
    // An item without a file-system path is no destination: as if cancelled.
    if (!converted) {
        snprintf(out, 512, "%s", "");
        return 0;
    }
    snprintf(out, 512, "%s", path);
    snprintf(config.installRoot, sizeof config.installRoot, "%s", out);
    return 1;
}

static void Notify(HWND dialog, const char *text)
{
    MessageBoxA(dialog, text, "お願い！", MB_OK);
}

// Makes sure the install root exists; the dialog ends only once it does.
static bool EnsureInstallRoot(HWND dialog, const char *root)
{
    if (PathExists(root, true))
        return true;
    char text[1024] = {};
    snprintf(text, sizeof text, "「%s」フォルダがありませんので新規作成します", root);
    MessageBoxA(dialog, text, "新規フォルダ作成", MB_ICONWARNING | MB_OK);
    if (CreateDirectoryA(root, nullptr)) {
        NoteMadeFolder(root);  // this run's: taken back if the run is
        return true;
    }
    MessageBoxA(dialog, "フォルダを作成できませんでした", "新規フォルダ作成", MB_ICONERROR | MB_OK);
    return false;
}

static void PressInstall(HWND dialog)
{
    char destination[512] = {};
    GetDlgItemTextA(dialog, IDC_SETTINGS_DESTINATION, destination, sizeof destination);
    double freeBytes = DestinationFreeBytes(destination);

    fullInstall = IsDlgButtonChecked(dialog, IDC_SETTINGS_FULL) == BST_CHECKED ? 1 : 0;
    minimumInstall = IsDlgButtonChecked(dialog, IDC_SETTINGS_MINIMUM) == BST_CHECKED ? 1 : 0;
    int32_t sizeMB = fullInstall == 1 ? fullSizeMB : miniSizeMB;
    totalFiles = fullInstall == 1 ? GetScriptInt("FULL_KAZU=") : GetScriptInt("MINI_KAZU=");
    requiredBytes = RequiredBytes(sizeMB, settingsMarginBytes);

    switch (CheckSettings(fullInstall || minimumInstall, freeBytes, requiredBytes)) {
    case settingsNoType:
        Notify(dialog, "フルインストールか最小インストールのどちらかを選択して下さい。");
        return;
    case settingsZeroSpace:
        Notify(dialog, "容量が０です。他の場所を選択して下さい！");
        return;
    case settingsShortage:
        Notify(dialog, "容量不足です。他の場所を選択するか、容量を空けてからもう一度インストールしてください。");
        return;
    case settingsPass:
        break;
    }

    // installRoot changes only once its folder exists: a failed creation leaves it as it
    // was and keeps the dialog open.
    char root[512];
    if (!MakeInstallRoot(destination, root, sizeof root)) {
        MessageBoxA(dialog, "フォルダを作成できませんでした", "新規フォルダ作成", MB_ICONERROR | MB_OK);
        return;
    }
    if (!EnsureInstallRoot(dialog, root))
        return;
    memcpy(config.installRoot, root, sizeof root);
    EndDialog(dialog, IDC_SETTINGS_INSTALL);
}

INT_PTR CALLBACK InstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitialiseSettings(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SETTINGS_BROWSE: {
            char chosen[512] = {};
            if (BrowseInstallFolder(dialog, chosen) == 1)
                SetDlgItemTextA(dialog, IDC_SETTINGS_DESTINATION, config.installRoot);
            break;
        }
        case IDC_SETTINGS_INSTALL:
            PressInstall(dialog);
            break;
        case IDC_SETTINGS_QUIT:
            if (MessageBoxA(dialog, "インストール終了して宜しいですか？", "質問",
                            MB_YESNO | MB_ICONQUESTION) == IDYES)
                EndDialog(dialog, IDC_SETTINGS_QUIT);
            break;
        default:  // Enter, Esc and the radio buttons' own notices
            break;
        }
        return TRUE;
    case WM_TIMER:
        return TRUE;
    default:
        return FALSE;
    }
}

bool ShowInstallSettings(HWND owner)
{
    return RunDialogForOutcome(owner, IDD_INSTALL_SETTINGS, InstallSettingsProc, IDC_SETTINGS_INSTALL);
}
