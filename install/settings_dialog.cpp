// Dialog 105: the install type and the destination, with the space checks and the maker
// folder below the destination.
#include "install/settings_dialogs.h"

#include "common/common_texts.h"
#include "common/dialog_runner.h"
#include "common/file_probes.h"
#include "common/places_core.h"
#include "common/run_presets_core.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "install/destination.h"
#include "install/install_texts.h"
#include "install/run_rollback.h"
#include "install/space_check_core.h"
#include "install/unfinished_install.h"
#include "resources/resource.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

double requiredBytes = 0.0;

// Read when the dialog opens.
static int32_t fullSizeMB = 0;
static int32_t miniSizeMB = 0;

static void SetTextf(HWND dialog, int id, const char *format, int32_t value)
{
    char text[textFieldSize] = {};
    snprintf(text, sizeof text, format, value);
    SetDlgItemTextCp932(dialog, id, text);
}

// Moves a control to client position x, y; width and height change by the given amounts.
static void PlaceControl(HWND dialog, int id, int x, int y, int widthChange, int heightChange)
{
    HWND control = GetDlgItem(dialog, id);
    RECT rect = {};
    GetWindowRect(control, &rect);
    MoveWindow(control, x, y, rect.right - rect.left + widthChange, rect.bottom - rect.top + heightChange, TRUE);
}

static void InitialiseSettings(HWND dialog)
{
    fullSizeMB = GetScriptInt("FULL_SIZE=");
    SetTextf(dialog, IDC_SETTINGS_FULL, fullInstallSizeFormat, fullSizeMB);
    miniSizeMB = GetScriptInt("MINI_SIZE=");
    SetTextf(dialog, IDC_SETTINGS_MINIMUM, minimumInstallSizeFormat, miniSizeMB);

    // The system's folder for programs, never one derived from a value that the user sets
    // (the desktop folder is the user's).
    char destination[pathBufferSize] = {};
    DefaultDestination(destination);
    // Installed again, an unfinished installation goes where it was.
    if (unfinishedDestination[0])
        snprintf(destination, sizeof destination, "%s", unfinishedDestination);
    // The command line's answers show chosen; the player confirms or changes them.
    else if (presetDestination[0])
        snprintf(destination, sizeof destination, "%s", presetDestination);
    SetDlgItemTextCp932(dialog, IDC_SETTINGS_DESTINATION, destination);
    CheckRadioButton(dialog, IDC_SETTINGS_FULL, IDC_SETTINGS_MINIMUM,
                     presetInstallType == installTypeMinimum ? IDC_SETTINGS_MINIMUM : IDC_SETTINGS_FULL);

    if (config.gameFolder[0]) {
        char note[messageBufferSize] = {};
        snprintf(note, sizeof note, makerFolderNoteFormat, makerFolder, config.gameFolder);
        EnableWindow(GetDlgItem(dialog, IDC_SETTINGS_FOLDER_NOTE), TRUE);
        SetDlgItemTextCp932(dialog, IDC_SETTINGS_FOLDER_NOTE, note);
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

// A folder whose name CP932 cannot hold cannot be the destination: no path of the program
// could name it. The message names it as the player wrote it, so it is composed in UTF-16.
static void NotifyUnholdableFolder(HWND dialog, const wchar_t *folder)
{
    std::wstring text, caption;
    if (WideFromCp932(unholdableFolderText, text) != TextConversion::Done ||
        WideFromCp932(requestExclaimedCaption, caption) != TextConversion::Done)
        return;
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, folder);
    MessageBoxWide(dialog, text.c_str(), caption.c_str(), MB_OK);
}

// The folder as `text` (a path buffer) in CP932; false, after the message, for one that CP932
// cannot hold, and for one that does not fit (as if nothing were chosen).
static bool HoldableFolder(HWND dialog, const wchar_t *folder, char *text)
{
    switch (Cp932FromWide(folder, text, pathBufferSize)) {
    case TextConversion::Done:
        return true;
    case TextConversion::NotRepresentable:
        NotifyUnholdableFolder(dialog, folder);
        return false;
    default:
        return false;
    }
}

int BrowseInstallFolder(HWND owner, char *out)
{
    snprintf(out, pathBufferSize, "%s", "");
    IMalloc *allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator)
        return 0;
    std::wstring title;
    if (WideFromCp932(browseFolderTitle, title) != TextConversion::Done) {
        allocator->Release();
        return 0;
    }
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    browse.pidlRoot = nullptr;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
    if (!chosen) {
        allocator->Release();
        return 0;
    }
    wchar_t path[MAX_PATH] = {};
    const bool named = SHGetPathFromIDListW(chosen, path) && path[0];
    allocator->Free(chosen);
    allocator->Release();
    // An item without a file-system path is no destination: as if cancelled.
    if (!named || !HoldableFolder(owner, path, out)) {
        snprintf(out, pathBufferSize, "%s", "");
        return 0;
    }
    snprintf(config.installRoot, sizeof config.installRoot, "%s", out);
    return 1;
}

// The destination as the player typed it, into `destination` (a path buffer). False, after the
// message, for a folder that CP932 cannot hold; a text that does not fit reads as empty.
static bool TypedDestination(HWND dialog, char *destination)
{
    if (GetDlgItemTextCp932(dialog, IDC_SETTINGS_DESTINATION, destination, pathBufferSize) != 0 ||
        GetLastError() != ERROR_NO_UNICODE_TRANSLATION)
        return true;
    HWND field = GetDlgItem(dialog, IDC_SETTINGS_DESTINATION);
    std::vector<wchar_t> typed(static_cast<size_t>(GetWindowTextLengthW(field)) + 1);
    if (GetWindowTextW(field, typed.data(), static_cast<int>(typed.size())) == 0)
        return true;  // as empty: the space check refuses it
    char ignored[pathBufferSize];
    return HoldableFolder(dialog, typed.data(), ignored);
}

static void Notify(HWND dialog, const char *text)
{
    MessageBoxCp932(dialog, text, requestExclaimedCaption, MB_OK);
}

// Makes sure the install root exists; the dialog ends only once it does.
static bool EnsureInstallRoot(HWND dialog, const char *root)
{
    if (PathExists(root, true))
        return true;
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, newFolderNoticeFormat, root);
    MessageBoxCp932(dialog, text, newFolderCaption, MB_ICONWARNING | MB_OK);
    if (CreateDirectoryCp932(root, nullptr)) {
        NoteMadeFolder(root);  // this run's: taken back if the run is
        return true;
    }
    MessageBoxCp932(dialog, folderNotMadeText, newFolderCaption, MB_ICONERROR | MB_OK);
    return false;
}

static void PressInstall(HWND dialog)
{
    char destination[pathBufferSize] = {};
    if (!TypedDestination(dialog, destination))
        return;
    double freeBytes = DestinationFreeBytes(destination);

    // The two buttons are one radio group: at most one is checked.
    chosenInstallType = IsDlgButtonChecked(dialog, IDC_SETTINGS_FULL) == BST_CHECKED      ? installTypeFull
                        : IsDlgButtonChecked(dialog, IDC_SETTINGS_MINIMUM) == BST_CHECKED ? installTypeMinimum
                                                                                          : installTypeNone;
    const bool full = chosenInstallType == installTypeFull;
    int32_t sizeMB = full ? fullSizeMB : miniSizeMB;
    totalFiles = full ? GetScriptInt("FULL_KAZU=") : GetScriptInt("MINI_KAZU=");
    requiredBytes = RequiredBytes(sizeMB, settingsMarginBytes);

    switch (CheckSettings(chosenInstallType != installTypeNone, freeBytes, requiredBytes)) {
    case settingsNoType:
        Notify(dialog, noInstallTypeText);
        return;
    case settingsZeroSpace:
        Notify(dialog, zeroSpaceText);
        return;
    case settingsShortage:
        Notify(dialog, settingsShortageText);
        return;
    case settingsPass:
        break;
    }

    // installRoot changes only once its folder exists: a failed creation leaves it as it
    // was and keeps the dialog open.
    char root[pathBufferSize];
    if (!MakeInstallRoot(destination, root, sizeof root)) {
        MessageBoxCp932(dialog, folderNotMadeText, newFolderCaption, MB_ICONERROR | MB_OK);
        return;
    }
    // The install writes where these folders lead: a link would make it write elsewhere.
    char linked[pathBufferSize];
    if (FindLinkedInstallFolder(root, config.gameFolder, linked)) {
        char text[messageBufferSize] = {};
        FormatCut(text, sizeof text, linkedDestinationFormat, linked);
        Notify(dialog, text);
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
            char chosen[pathBufferSize] = {};
            if (BrowseInstallFolder(dialog, chosen) == 1)
                SetDlgItemTextCp932(dialog, IDC_SETTINGS_DESTINATION, config.installRoot);
            break;
        }
        case IDC_SETTINGS_INSTALL:
            PressInstall(dialog);
            break;
        case IDC_SETTINGS_QUIT:
            if (MessageBoxCp932(dialog, quitInstallQuestion, questionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES)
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
    return RunDialogForOutcome(owner, IDD_INSTALL_SETTINGS, InstallSettingsProc, IDC_SETTINGS_INSTALL) ==
           dialogEndedWith;
}
