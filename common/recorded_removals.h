// What an installation put outside its folders, removed as its record names it: the uninstall's
// closing removals and every take-back of an unfinished installation share them.
#pragma once
#include "config/suk_core.h"

// Deletes the values that the setup script writes into the keys of the record's "<REG>"
// section (of the install type the record names), then each key once nothing else is left in
// it. The install-path value stays: it goes last, on its own. Keys that the removal rules
// refuse (another root, another program's list entry) are never touched.
void RemoveRecordedKeys(const SukFile &uninstallData);

// Deletes the installation's own links (those whose target lies in the install folder) from
// its Start-menu folders and the desktop (config's places, as the install made them), then
// the Start-menu folders when nothing else is left in them; the player's links stay.
void RemoveInstallationLinks(const char *installFolder);
