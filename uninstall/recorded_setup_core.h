// What the installed uninstaller takes from the uninstall record in place of the setup
// script and the disc: the places that the uninstall data's first lines name, and a setup
// script made of the record's keep lists, the installed uninstaller's data and the number
// of copied files, which the uninstall then reads as the launcher reads the disc's script.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "config/buffer_sizes_core.h"
#include "config/suk_core.h"

// The uninstall data's lines 1 to 5, split into the parts the uninstall works with. Each
// text field holds pathBufferSize bytes.
struct RecordedPlaces {
    char gameTitle[textFieldSize];         // line 1
    char gameFolder[pathBufferSize];       // line 2's last component; empty when line 2 ends in "\\"
    char programsDir[pathBufferSize];      // line 3 before its last backslash
    char startMenuFolder[pathBufferSize];  // line 3 after it
    char desktopDir[pathBufferSize];       // line 4 before its last backslash
    char shortcutName[pathBufferSize];     // line 4 after it, without ".lnk"
    char gameWindowClass[textFieldSize];   // line 5
};

// Reads lines 1 to 5 (backslashes found walking CP932 characters). False, every field
// empty, when a line is missing or cut, line 2, 3 or 4 has no backslash, or line 4 does not
// end in ".lnk" (letters in any case).
bool ReadRecordedPlaces(const SukFile &data, RecordedPlaces &places);

// The install-path value's location that the installed uninstaller's data names (its
// "INSTALL_KEY=" line, up to its line end) into `out`. False, `out` empty, without such a
// line or when the location is empty or does not fit.
bool ReadRecordedInstallKey(const SukFile &uninstallerData, char *out, size_t size);

// The number of copy-list lines before "<END>" (or the list's end).
int32_t CountCopyListLines(const SukFile &copyList);

// The uninstall's setup script: the uninstall data's keep lists turned into script lines
// (CR LF), "<SAVE_DATA>" before "<CHAR_FILE>", each closed by its tag (the record of a
// script without an extension list holds no save list: none is written); then
// "FULL_KAZU=" and "MINI_KAZU=" with the number of copied files; then the installed
// uninstaller's data as it stands (its registry location and registry sections, and the save
// list that such a record could not hold). The keep lists are read as the record lays them
// out: after "<TYPE>", the extension list up to its closing tag, then the save list.
std::string BuildRecordedScript(const SukFile &uninstallerData, const SukFile &uninstallData, const SukFile &copyList);
