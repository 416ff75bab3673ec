// A whole installation that the registry lost. The wineserver, and Windows before a flush,
// keep registry writes in memory for a while: a power cut after the install can lose the
// install-path value, the script's values and the list entry while every file and the state
// folder's record stay. The next start writes them again from that record.
#pragma once

// When the game's state folder holds a whole installation's record (no unfinished mark, no
// finished uninstall) and its install folder is the one the install made (its identity as
// recorded), the script's registry values of the recorded install type that are missing are
// written again for that folder, and the list entry when its command is missing; a registry
// mark that a power cut brought back goes. Values that are there stay as they are. Nothing
// is asked or shown. True when something was written again.
bool RestoreLostRegistryValues();
