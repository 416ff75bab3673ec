// The uninstall record that an installation leaves in its record folder.
#pragma once

// Writes AN_Data.suk and UN_Data.suk (the copy list is the copy engine's) and hides the
// record. Each file is written whole and read back; after a fault the player may try again.
// False when the player cancelled, or when the record's paths do not fit: the run is then
// to be taken back.
bool WriteUninstallRecord();
