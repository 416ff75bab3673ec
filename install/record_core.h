// The text of the uninstall data ("AN_Data.suk") and the registry key list that feeds it.
// Every line is its text followed by two line feeds; the stored bytes are complemented.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

enum { uninstallRecordSize = 20047 };  // the file's size, zero-filled after the text

// The registry keys the install wrote, as "%d%s" of root digit and key, first seen first.
// No key is dropped: the list grows past five entries.
extern std::vector<std::string> registryKeyList;

// Records `text` unless an entry already contains it (a substring search): a key equal to
// or inside an earlier entry is recorded once; a longer one that contains an earlier,
// shorter one is still recorded. The empty text is never recorded.
void RememberRegistryKey(const char *text);

// What the uninstall data is made of, besides the setup script's keep lists.
struct RecordInputs {
    const char *gameTitle;
    const char *installRoot;
    const char *gameFolder;
    const char *programsDir;
    const char *startMenuFolder;
    const char *desktopDir;
    const char *shortcutName;
    const char *gameWindowClass;
    bool minimumInstall;
    const std::vector<std::string> *registryKeys;
};

// The whole text, lines 1 to 16: title, install folder, Start-menu folder, desktop
// shortcut, window class, <REG> keys <REG>, <TYPE> FULL or MINI, then AppendKeepLists. Each
// line is written whole, never cut at a line buffer's size.
std::string BuildUninstallRecordText(const RecordInputs &inputs);

// Appends "<CHAR_FILE>", the lines of the script's <CHAR_FILE> section and "<CHAR_FILE>",
// then the same for <SAVE_DATA>. Without a <CHAR_FILE> section the text ends with the
// opening "<CHAR_FILE>" line; without a <SAVE_DATA> section, with the opening
// "<SAVE_DATA>" line. A section that no tag line closes ends at the end of the script.
void AppendKeepLists(std::string &text);

// The installed uninstaller's data ("UN_Data.suk") as setup-script lines, each ended by
// CR LF, so that the uninstaller reads them with the script reader: "INSTALL_KEY=" and the
// install-path value's location, then the script's two registry sections, "<REG_F>" and
// "<REG_M>", each between its two tags with its lines as the script holds them (a section
// the script lacks as the two tags alone). The uninstall chooses between them by the
// uninstall data's "<TYPE>", as it does in the script. When the script has no "<CHAR_FILE>"
// section, the uninstall data cannot hold its "<SAVE_DATA>" section: that section follows
// here, when the script has one.
std::string BuildUninstallerDataText(const char *registryLocation);

// The bytes of the file: the text, zeros up to 20047 bytes, every byte complemented. A
// text longer than that makes a longer file that holds the whole text, never a cut one.
std::string EncodeUninstallRecord(const std::string &text);
