// The installed uninstaller's setup, taken from the record beside it.
#pragma once

// Loads the installed uninstaller's data ("UN_Data.suk" at `path`) and, with the loaded
// uninstall data and copy list, makes the setup of the uninstall: the script
// (BuildRecordedScript), the install-path value's location, and the title, game folder,
// Start-menu, desktop and window-class fields of the configuration (ReadRecordedPlaces). The
// install folder is left as it is. False, nothing changed, when the file cannot be read or
// the uninstall data's first lines cannot be read.
bool LoadRecordedSetup(const char *path);
