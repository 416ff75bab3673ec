// A disc with a setup script and a data tree of the test's own, installed and uninstalled
// through the real Install.exe: the script's head lines and sections as parts a test
// changes one at a time, the install run watched window by window, the uninstall run in
// either mode, and what a test checks afterwards (files with their bytes, folders, shell
// links, registry values).
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/bench/install_effects.h"
#include "tests/bench/message_boxes.h"

// The setup script: the sample disc's head lines with the install-path value's location
// (line 3), the game folder (line 4), the game's program (line 5), the desktop shortcut
// (line 6) and the Start-menu folder (line 7) as given, the keys, and the sections below.
// Each section is its lines, each ended by "\n", without its tags.
struct OwnScript {
    std::string installPathLocation = "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir";
    std::string gameFolder = "Brimvale";
    std::string gameExe = "Brimvale";                           // line 5: the game's program
    std::string desktopShortcut = "ブリムベイル-Brimvale.ico";  // line 6: the link's name, "-", its icon
    std::string startMenuFolder = "ブリムベイル";
    std::string fullRegistry =  // <REG_F>
        "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
        "2SOFTWARE\\Puruemonaka\\Brimvale-Version=1.00\n"
        "1Software\\Puruemonaka\\Brimvale-SaveFolder=%Dir\\save\n";
    std::string minimumRegistry =  // <REG_M>
        "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
        "2SOFTWARE\\Puruemonaka\\Brimvale-Version=1.00\n"
        "2SOFTWARE\\Puruemonaka\\Brimvale-StreamFolder=%CD\n"
        "1Software\\Puruemonaka\\Brimvale-SaveFolder=%Dir\\save\n";
    std::string shortcuts =  // both <SHORTCUT_F> and <SHORTCUT_M>
        "Brimvale.exe=ブリムベイル-Brimvale.ico\n"
        "readme.txt=はじめにお読みください\n"
        "AN\\uninstall1.exe=アンインストール\n";
    std::string charFiles = ".sav\n.cfg\n";                          // <CHAR_FILE>
    std::string saveData = "save\\save01.sav\nsave\\system.cfg\n";  // <SAVE_DATA>
    std::string runs;  // <RUN>, written only when it holds lines

    // The whole script; `fileCount` goes to FULL_KAZU= and MINI_KAZU=.
    std::string Text(size_t fileCount) const;
};

// Files by path, relative to a folder ("sub\\bgm.dat"), with their bytes.
using FileTable = std::map<std::string, std::string>;

struct OwnDisc {
    OwnScript script;
    FileTable data = {  // the disc's data folder
        {"Brimvale.exe", "the game"},
        {"Brimvale.ico", "the game's icon"},
        {"readme.txt", "read me first"},
        {"sub\\bgm.dat", "background music"},
        {"AN\\uninstall1.exe", "the uninstaller"},
    };
};

// Makes D: this disc: the script, a 20-byte VERSION.TXT and the data folder.
bool PutOwnDisc(const OwnDisc &disc);

// The maker folder of the default destination, and the install folder of the script there.
extern const char defaultMakerFolder[];  // C:\Program Files\ぷるえもなか
std::string OwnInstallFolder(const OwnScript &script);

// The Start-menu folder of the script's links: the maker's menu folder, then the script's
// folder when it names one.
std::string MakerMenuFolder();  // Programs\ぷるぇもなか
std::string OwnMenuFolder(const OwnScript &script);

struct InstallChoice {
    bool minimum = false;
    bool desktopShortcut = true;
    bool answerErrors = false;  // message boxes captioned "エラー" are answered with OK, not unexpected
    // Called while the desktop question shows, before it is answered: what another program
    // of the user does while the run waits there.
    std::function<void()> atDesktopQuestion;
};

// What the install run showed besides its own screens.
struct InstallOutcome {
    bool ended = false;  // it came to the desktop question and ended with exit code 0
    std::vector<ShownBox> errors;      // the "エラー" boxes answered, in order (with answerErrors)
    std::vector<ShownBox> unexpected;  // any other window, with its text
    std::string Describe() const;
};

// Installs the disc on D: through the real program to the default destination: the type
// as chosen, OK to the maker folder's notice when one comes, start, and the desktop
// question answered as chosen. Any other window from the settings to the program's end
// (the main window and the progress dialog aside) is unexpected: the first one is recorded
// and ends the run; so is an error box unless `answerErrors` is chosen.
InstallOutcome InstallOwnDisc(const InstallChoice &choice = {});

// Puts the disc on D: and installs it with InstallOwnDisc; a fatal failure (call it inside
// ASSERT_NO_FATAL_FAILURE) when the run did not end normally, showed a window it should
// not have, or left no install-path value.
void PutAndInstall(const OwnDisc &disc, const InstallChoice &choice = {});

// The radio buttons of the uninstall settings (dialog 110).
enum UninstallMode { deleteCompletely = 1035, keepSaveData = 1015 };

// Runs the uninstall of the installed game from the launch menu in this mode to its closing
// notice ("アンインストールが無事終了致しました。") and the program's end with exit code 0.
// False, the test failed, when a step did not come.
bool UninstallWithMode(UninstallMode mode);

// Writes every file of the table below `root`, making its folders.
bool PutFiles(const std::string &root, const FileTable &files);

// Every file below `root` (a directory link followed) with its bytes.
FileTable FilesWithBytes(const std::string &root);

// The table with `folder` and a backslash put before every path.
FileTable Prefixed(const std::string &folder, const FileTable &files);

// Makes a shell link at `link` (its folder made) to `target`; false when it cannot be saved.
bool MakeShellLink(const std::string &link, const std::string &target);

// The target that a shell link stores, or "" when it is no link the shell loads.
std::string LinkTarget(const std::string &link);

// True when the key holds a value of this name (of any type).
bool RegistryValueExists(HKEY root, const char *key, const char *name);
