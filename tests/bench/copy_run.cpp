#include "tests/bench/copy_run.h"

#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

const int bulkFolders = 30;
const int bulkFilesPerFolder = 100;

// Raises the count that `key` declares in the decoded script by `more` (the declared counts
// follow the files added to the tree, so the progress means what it says). Gives the new
// count, or -1 when the script has no such line.
int RaiseDeclaredCount(std::string &text, const std::string &key, int more)
{
    size_t at = text.find("\r\n" + key);
    if (at == std::string::npos)
        return -1;
    at += 2 + key.size();
    size_t end = text.find("\r\n", at);
    const int raised = atoi(text.substr(at, end - at).c_str()) + more;
    text.replace(at, end - at, std::to_string(raised));
    return raised;
}

}  // namespace

int MakeLargeDisc()
{
    if (!MakeDisc('D', true)) {
        ADD_FAILURE() << "the sample disc could not be put on D:";
        return 0;
    }
    const int added = bulkFolders * bulkFilesPerFolder;
    for (int f = 0; f < bulkFolders; ++f) {
        char sub[64];
        snprintf(sub, sizeof sub, "D:\\data\\bulk\\%02d", f);
        if (!MakeFolders(sub)) {
            ADD_FAILURE() << "no folder " << sub;
            return 0;
        }
        for (int i = 0; i < bulkFilesPerFolder; ++i) {
            char path[96];
            snprintf(path, sizeof path, "%s\\item%04d.dat", sub, f * bulkFilesPerFolder + i);
            if (!WriteFileBytes(path, std::string("bulk item ") + path + "\r\n")) {
                ADD_FAILURE() << "could not write " << path;
                return 0;
            }
        }
    }
    std::string text = DecodeSukBytes(ReadFileBytes("D:\\Install.suk"));
    const int fullCount = RaiseDeclaredCount(text, "FULL_KAZU=", added);
    if (fullCount < 0 || RaiseDeclaredCount(text, "MINI_KAZU=", added) < 0 ||
        !WriteFileBytes("D:\\Install.suk", DecodeSukBytes(text))) {
        ADD_FAILURE() << "the script's declared counts could not be raised";
        return 0;
    }
    return fullCount;
}

bool StartDefaultCopy(MenuRun &run, bool makerFolderIsNew)
{
    HWND settings = OpenInstallSettings(run);
    if (!settings)
        return false;
    PressButton(settings, IDC_SETTINGS_INSTALL);
    if (makerFolderIsNew && AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK).empty())
        return false;
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    if (!confirmation)
        return false;
    PressButton(confirmation, IDC_CONFIRM_START);
    return true;
}

HWND WaitForProgressDialog(const Started &program)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000 && StillRunning(program); Sleep(10)) {
        for (HWND window : TopLevelWindows(program.processId))
            if (GetDlgItem(window, IDC_PROGRESS_BAR))
                return window;
    }
    ADD_FAILURE() << "no progress dialog appeared. On screen:\n" << DescribeScreen();
    return nullptr;
}

HWND ReplaceQuestion(const Started &program)
{
    for (HWND window : TopLevelWindows(program.processId)) {
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "#32770") == 0 && GetDlgItem(window, IDNO) && !GetDlgItem(window, IDC_PROGRESS_BAR))
            return window;
    }
    return nullptr;
}

HWND WaitForReplaceQuestion(const Started &program, DWORD timeoutMs)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs && StillRunning(program); Sleep(10)) {
        if (HWND question = ReplaceQuestion(program))
            return question;
    }
    ADD_FAILURE() << "the shell did not ask whether to replace a file. On screen:\n"
                  << DescribeScreen(program.processId);
    return nullptr;
}
