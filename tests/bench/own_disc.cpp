/*
 * Builds a disc from a test's own script and files, takes the real installer or uninstaller
 * through a whole run on it, and reads back what was left behind. An install run passes through
 * settings, confirmation, desktop question and end. At each stage a polling loop skips the windows
 * it knows, answers error boxes if the choice allows it, and ends the run at any other window that
 * has settled. What was seen is gathered in an InstallOutcome, which the caller judges. File
 * tables are keyed by paths relative to a root, so a table put on the disc can be compared with
 * one read from a folder.
 */
#include "tests/bench/own_disc.h"

#include "platform/text_boundary.h"

#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/shell_link_files.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <functional>

const char defaultMakerFolder[] = "C:\\Program Files\\ぷるえもなか";

// Compared with the whole text of the box, so it must match the program's wording exactly.
static const char desktopQuestion[] = "デスクトップにショートカットを作成しますか？";

std::string OwnScript::Text(size_t fileCount) const
{
    const std::string count = std::to_string(fileCount);
    // The same tag opens and closes a section, so `lines` must be empty or end with a line end:
    // "a\n" under <RUN> gives "<RUN>\na\n<RUN>\n".
    auto section = [](const char *tag, const std::string &lines) {
        return std::string(tag) + "\n" + lines + tag + "\n";
    };
    // The head lines are told apart by position. An empty field therefore still writes its empty
    // line, or the lines after it would move up. Both install kinds get the same file count and
    // the same shortcuts, but registry lines of their own.
    return "ブリムベイル\n"
           "data\n" +
           installPathLocation + "\n" +
           gameFolder + "\n" +
           gameExe + "\n" +
           desktopShortcut + "\n" + startMenuFolder + "\n" +
           "FULL_SIZE=1\n"
           "MINI_SIZE=1\n"
           "FULL_KAZU=" + count + "\n" +
           "MINI_KAZU=" + count + "\n" +
           "CASE_NAME=BrimvaleGameWindow\n" +
           section("<REG_F>", fullRegistry) + section("<REG_M>", minimumRegistry) +
           section("<SHORTCUT_F>", shortcuts) + section("<SHORTCUT_M>", shortcuts) +
           section("<CHAR_FILE>", charFiles) + section("<SAVE_DATA>", saveData) +
           (runs.empty() ? std::string() : section("<RUN>", runs));
}

bool PutFiles(const std::string &root, const FileTable &files)
{
    // Stops at the first file that fails; the files written before it stay.
    for (const auto &file : files) {
        const std::string path = root + "\\" + file.first;
        if (!MakeFolders(path.substr(0, LastBackslash(path))) || !WriteFileBytes(path, file.second)) {
            ADD_FAILURE() << "could not write " << Utf8(path);
            return false;
        }
    }
    return true;
}

bool PutOwnDisc(const OwnDisc &disc)
{
    // The data folder is made separately so that it exists even when the file table is empty. The
    // script's file counts come from the size of that table.
    return MakeDisc('D', false, 20) && WriteSetupScript('D', disc.script.Text(disc.data.size())) &&
           MakeFolders(DriveRoot('D') + "data") && PutFiles(DriveRoot('D') + "data", disc.data);
}

std::string OwnInstallFolder(const OwnScript &script)
{
    // The inner parentheses make a std::string first, as two C strings cannot be added. A game
    // folder "Brimvale" gives C:\Program Files\ぷるえもなか\Brimvale.
    return script.gameFolder.empty() ? defaultMakerFolder : defaultMakerFolder + ("\\" + script.gameFolder);
}

std::string MakerMenuFolder()
{
    // This name has a small ぇ where defaultMakerFolder has え, so neither can be derived from the
    // other.
    return ProgramsFolder() + "\\ぷるぇもなか";
}

std::string OwnMenuFolder(const OwnScript &script)
{
    return script.startMenuFolder.empty() ? MakerMenuFolder() : MakerMenuFolder() + "\\" + script.startMenuFolder;
}

std::string InstallOutcome::Describe() const
{
    std::string text = ended ? "the run ended normally" : "the run did not end normally";
    for (const ShownBox &box : errors)
        text += "; it said [" + Utf8(box.caption) + "] " + Utf8(box.text);
    for (const ShownBox &box : unexpected)
        text += "; it showed [" + Utf8(box.caption) + "] " + Utf8(box.text);
    return text;
}

// Ends a run that is left midway.
static void StopRun(MenuRun &run)
{
    // The process is null when the launcher never started. TerminateProcess returns before the
    // process is gone, so the wait keeps a following run from overlapping with this one.
    if (run.launcher.process && StillRunning(run.launcher)) {
        TerminateProcess(run.launcher.process, 1);
        WaitForExit(run.launcher, 10000);
    }
}

// The texts of a window's visible children, one after the other (CP932).
static std::string ChildTexts(HWND window)
{
    std::string texts;
    // Visits direct children only, in their Z order; controls nested deeper are not read.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string text = WindowText(child);
        if (IsWindowVisible(child) && !text.empty())
            texts += (texts.empty() ? "" : " | ") + text;
    }
    return texts;
}

// Records a window that the run should not have shown, with its texts, and ends the run.
static InstallOutcome &Unexpected(MenuRun &run, InstallOutcome &outcome, HWND window)
{
    // The texts are read before StopRun, because the window goes away with its process.
    std::string text = IsMessageBox(window) ? MessageBoxText(window) : ChildTexts(window);
    outcome.unexpected.push_back({WindowText(window), text});
    StopRun(run);
    return outcome;
}

// A window of the program that has settled: given a moment to set its texts after it
// showed (as the bench's answering of message boxes does), and still there.
static bool Settled(HWND window)
{
    Sleep(100);
    return IsWindow(window) && IsWindowVisible(window);
}

// With `answerErrors`: an error box of the run, answered with OK and kept in the outcome.
static bool AnsweredError(const InstallChoice &choice, InstallOutcome &outcome, HWND window)
{
    // False means that the window was not dealt with, and the callers then treat it as unexpected.
    // Without answerErrors an error box therefore ends the run.
    if (!choice.answerErrors || !IsMessageBox(window) || WindowText(window) != "エラー")
        return false;
    outcome.errors.push_back({WindowText(window), MessageBoxText(window)});
    PressButton(window, IDOK);
    // Until the box is gone, the next pass would find it again and record it a second time.
    WaitForWindowGone(window);
    return true;
}

InstallOutcome InstallOwnDisc(const InstallChoice &choice)
{
    InstallOutcome outcome;
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    if (!settings) {
        StopRun(run);
        return outcome;
    }
    if (choice.minimum) {
        ClickButton(settings, 1016);
        // ClickButton only posts the click, so the radio button may not be checked yet when it
        // returns.
        if (!WaitUntil([&] { return ButtonChecked(settings, 1016); }, "the minimum install to be chosen", 5000)) {
            StopRun(run);
            return outcome;
        }
    }
    PressButton(settings, 1017);

    // The maker folder's notice when that folder is new, then the confirmation (108).
    const DWORD processId = run.launcher.processId;
    HWND confirmation = nullptr;
    // Ends when the confirmation is found, after 15 seconds, or when the launcher exits; the last
    // two leave `confirmation` null.
    for (DWORD start = GetTickCount(); !confirmation && GetTickCount() - start < 15000 && StillRunning(run.launcher);
         Sleep(30)) {
        for (HWND window : TopLevelWindows(processId)) {
            // Settled comes last because it sleeps 100 ms, which the known windows need not cost.
            // It also drops windows that closed after the list was made.
            if (ClassOf(window) == "Install" || window == settings || !Settled(window))
                continue;
            const std::string caption = WindowText(window);
            if (IsMessageBox(window) && caption == "新規フォルダ作成") {
                PressButton(window, IDOK);
                WaitForWindowGone(window);
            } else if (!IsMessageBox(window) && caption == "確認") {
                confirmation = window;
                break;
            } else if (!AnsweredError(choice, outcome, window)) {
                return Unexpected(run, outcome, window);
            }
        }
    }
    if (!confirmation) {
        ADD_FAILURE() << "no confirmation dialog appeared. On screen:\n" << DescribeScreen();
        StopRun(run);
        return outcome;
    }
    PressButton(confirmation, 1009);
    // The next loop does not know this dialog and would report it as unexpected if it were still
    // showing.
    if (!WaitForWindowGone(confirmation)) {
        StopRun(run);
        return outcome;
    }

    // The copy behind the progress dialog, the bitmap rounds, the pause, the registry and
    // the Start-menu links: nothing but the progress dialog shows until the question.
    HWND question = nullptr;
    for (DWORD start = GetTickCount(); !question && GetTickCount() - start < 120000 && StillRunning(run.launcher);
         Sleep(20)) {
        for (HWND window : TopLevelWindows(processId)) {
            // The progress dialog is recognised by its control 1011, not by its caption.
            if (ClassOf(window) == "Install" || GetDlgItem(window, 1011) || !Settled(window))
                continue;
            // Caption and text must both match: another question under the same caption is not
            // answered but counts as unexpected.
            if (IsMessageBox(window) && WindowText(window) == "質問" && MessageBoxText(window) == desktopQuestion) {
                question = window;
                break;
            }
            if (!AnsweredError(choice, outcome, window))
                return Unexpected(run, outcome, window);
        }
    }
    if (!question) {
        ADD_FAILURE() << "no desktop question appeared. On screen:\n" << DescribeScreen();
        StopRun(run);
        return outcome;
    }
    // Called while the program still waits for the answer, so a test can look at or change the
    // state in the middle of the run.
    if (choice.atDesktopQuestion)
        choice.atDesktopQuestion();
    PressButton(question, choice.desktopShortcut ? IDYES : IDNO);
    WaitForWindowGone(question);

    // The record is written and the run ends without another window.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000 && StillRunning(run.launcher); Sleep(20)) {
        for (HWND window : TopLevelWindows(processId)) {
            // The answered question may still be listed here. StillRunning is asked after
            // Settled's pause, so a window seen while the program was ending is not held against
            // it.
            if (ClassOf(window) != "Install" && window != question && Settled(window) && StillRunning(run.launcher) &&
                !AnsweredError(choice, outcome, window))
                return Unexpected(run, outcome, window);
        }
    }
    // Only exit code 0 counts as a normal end.
    outcome.ended = WaitForExit(run.launcher, 1000) == 0;
    return outcome;
}

void PutAndInstall(const OwnDisc &disc, const InstallChoice &choice)
{
    // A failed ASSERT returns from this function only; a caller that must not go on has to check
    // for a fatal failure itself. Error boxes that were answered do not fail the test here, they
    // appear only in the description.
    ASSERT_TRUE(PutOwnDisc(disc));
    const InstallOutcome outcome = InstallOwnDisc(choice);
    ASSERT_TRUE(outcome.ended) << outcome.Describe();
    ASSERT_TRUE(outcome.unexpected.empty()) << outcome.Describe();
    ASSERT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"))
        << "the install run left no install-path value";
}

bool UninstallWithMode(UninstallMode mode)
{
    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    if (!settings) {
        StopRun(run);
        return false;
    }
    // The mode's value is also the control id of its radio button.
    ClickButton(settings, mode);
    if (!WaitUntil([&] { return ButtonChecked(settings, mode); },
                   "the uninstall mode " + std::to_string(mode) + " to be chosen", 5000)) {
        StopRun(run);
        return false;
    }
    PressButton(settings, 1009);
    HWND notice = WaitForBox(run.launcher, "御待たせ致しました", 120000);
    if (!notice) {
        StopRun(run);
        return false;
    }
    const std::string text = MessageBoxText(notice);
    // An EXPECT, so that a wrong text still lets the notice be closed and the program end.
    EXPECT_EQ("アンインストールが無事終了致しました。", text);
    PressButton(notice, IDOK);
    const long exitCode = WaitForExit(run.launcher, 30000);
    EXPECT_EQ(0, exitCode) << "the uninstall run";
    return text == "アンインストールが無事終了致しました。" && exitCode == 0;
}

FileTable FilesWithBytes(const std::string &root)
{
    FileTable files;
    // Paths come relative to `root`, which is put back in front for reading. Folders are left out,
    // so an empty folder leaves no trace in the table.
    VisitBelow(root, [&](const std::string &path, DWORD attributes) {
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            files[path] = ReadFileBytes(root + "\\" + path);
    }, true);
    return files;
}

FileTable Prefixed(const std::string &folder, const FileTable &files)
{
    // With the folder "Brimvale", the key "a.txt" becomes "Brimvale\a.txt", which fits a table
    // read one level higher.
    FileTable prefixed;
    for (const auto &file : files)
        prefixed[folder + "\\" + file.first] = file.second;
    return prefixed;
}

bool MakeShellLink(const std::string &link, const std::string &target)
{
    if (!MakeFolders(link.substr(0, LastBackslash(link))))
        return false;
    // Both names are converted before the link is touched, so a name that cannot be converted
    // leaves no link file behind, though its folder has been made.
    std::wstring wideTarget, wideFolder;
    if (WideFromCp932(target.c_str(), wideTarget) != TextConversion::Done ||
        WideFromCp932(target.substr(0, LastBackslash(target)).c_str(), wideFolder) != TextConversion::Done)
        return false;
    return UseWideShellLink(link, [&](IShellLinkW &shellLink, IPersistFile &file, const wchar_t *widePath) {
        shellLink.SetPath(wideTarget.c_str());
        shellLink.SetWorkingDirectory(wideFolder.c_str());
        return SUCCEEDED(file.Save(widePath, TRUE));
    });
}

std::string LinkTarget(const std::string &link)
{
    LinkContents contents = ReadShellLink(link);
    // A link that could not be read gives an empty string, so a comparison with an expected target
    // fails.
    return contents.ok ? contents.target : std::string();
}

bool RegistryValueExists(HKEY root, const char *key, const char *name)
{
    // The text is read only to learn whether the read succeeds, and is then dropped.
    std::string value;
    return ReadRegistryString(root, key, name, &value);
}
