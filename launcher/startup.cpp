#include "launcher/startup.h"

#include "config/install_config.h"
#include "launcher/main_window.h"
#include "common/disc_probe.h"
#include "common/media_core.h"
#include "config/registry_location.h"
#include "install/unfinished_install.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

static const char mediaMissingText[] =
    "ブリムベイル Ver1.00 DVD-ROMを検出できませんでした。\n\n"
    "DVD-ROMが挿入されている場合はメディアを認識するまでお待ち\n"
    "頂き、もう一度外部インストーラーを実行して下さい。\n\n"
    "※DVD-ROM上の起動メニューが立ち上がった場合は「終了」\n"
    "　して下さい。";

// The root of the drive that this program was started from, when it is one of the listed
// drive roots (a program on a network share or a mounted folder has none).
static bool OwnDriveRoot(const char *drives, size_t length, char (&root)[MAX_PATH])
{
    char program[MAX_PATH] = {};
    const DWORD programLength = GetModuleFileNameA(nullptr, program, sizeof program);
    if (programLength == 0 || programLength >= sizeof program || !GetVolumePathNameA(program, root, sizeof root))
        return false;
    size_t at = 0;
    while (const char *listed = NextDriveRoot(drives, length, &at))
        if (lstrcmpiA(listed, root) == 0)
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
        if (SetCurrentDirectoryA(root))
            found = true;
        else
            MessageBoxA(nullptr, "DVD-ROMを抜かないで下さい", "エラー", MB_OK);
    }
    return found;
}

bool DetectMedia()
{
    if (MessageBoxA(config.mainWindow,
                    "「ブリムベイル Ver1.00」DVD-ROMをDVD-ROMドライブに挿入し、\n"
                    "メディアが認識したのを確認して「OK」ボタンを押して下さい。",
                    "ドライブ選択", MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
        return false;

    char drives[1024] = {};
    bool found = false;
    DWORD listed = GetLogicalDriveStringsA(sizeof drives, drives);
    if (listed > 0 && listed < sizeof drives) {
        // Started from the disc itself: that is the disc, whatever else carries its label.
        char own[MAX_PATH] = {};
        found = OwnDriveRoot(drives, sizeof drives, own) && DiscIsPresent(own) && SetCurrentDirectoryA(own);
        if (!found)
            found = ScanDrives(drives, sizeof drives);
    }
    if (!found)
        MessageBoxA(nullptr, mediaMissingText, "エラー", MB_OK);
    return found;
}

bool AskAboutUnfinishedInstall()
{
    char folder[512];
    if (!ReadUnfinishedMark(folder))
        return false;
    // The install-path value comes after the record: with it the installation is whole, and
    // the mark was left by a stop just before it went.
    if (IsInstalled()) {
        ClearUnfinishedMark();
        return false;
    }
    char text[1024] = {};
    snprintf(text, sizeof text,
             "前回のインストールが完了していません。\n%s\n\n"
             "「はい」でもう一度インストールします。\n"
             "「いいえ」でインストールしたファイルを削除し、インストール前の状態に戻します。",
             folder);
    if (MessageBoxA(config.mainWindow, text, "質問", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PrepareInstallAgain(folder);
        return true;
    }
    if (!TakeBackUnfinishedInstall(folder))
        MessageBoxA(config.mainWindow,
                    "インストールしたファイルの一部を削除できませんでした。\n"
                    "インストール先のフォルダを確かめてください。",
                    "エラー", MB_OK | MB_ICONWARNING);
    return false;
}

void GetSpecialFolderPath(char *out, int folderId)
{
    LPITEMIDLIST items = nullptr;
    char path[MAX_PATH] = {};
    SHGetSpecialFolderLocation(config.mainWindow, folderId, &items);
    if (items) {
        SHGetPathFromIDListA(items, path);
        CoTaskMemFree(items);
    }
    memset(out, 0, 512);
    snprintf(out, 512, "%s", path);
}

int QuitPath()
{
    PostQuitMessage(0);
    return FrameLoop();
}
