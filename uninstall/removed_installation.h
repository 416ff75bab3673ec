// An uninstall that a power cut overtook after its files were gone: its registry deletions
// may not have reached the disk, and the install-path value, the list entry and the script's
// keys come back with nothing left to remove. The state folder's "Removed", written before
// those deletions, lets the next start finish it.
#pragma once

// When the game's state folder holds "Removed" and the record it kept belongs to this game
// and that folder, the record's registry values and keys, the list entry and the install-path
// value are deleted (those that are gone already count as done), with the record folder and
// the emptied install and maker folders should they have stayed; then the state folder goes.
// Nothing is shown. True when an uninstall was finished.
bool FinishRemovedInstallation();
