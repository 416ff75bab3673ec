// What a whole installation's record says about the registry values it wrote: the install
// folder and type of the uninstall data (AN_Data.suk) and the registry lines of that type in
// the installed uninstaller's data (UN_Data.suk), both decoded.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "config/suk_core.h"

// The install folder (line 2, a path buffer) and whether the install was the minimum one
// ("<TYPE>" MINI). False, the folder empty, when line 2 is missing, cut, empty or holds a
// zero byte, or when the record names no type.
bool ReadRecordedInstallation(const SukFile &uninstallData, char *installFolder, bool &minimum);

// The lines of the "<REG_M>" (minimum) or "<REG_F>" section of the installed uninstaller's
// data, lines ended by CR LF (a lone LF ends one too), up to the closing tag. Empty without
// the section; a line over 511 bytes is left out, never cut.
std::vector<std::string> RecordedRegistryLines(const SukFile &uninstallerData, bool minimum);
