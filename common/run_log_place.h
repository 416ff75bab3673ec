// Where a run's log lives: in the game's state folder's log folder when the state folder is
// there and trusted (an elevated run's temp folder is the user's own, which the user
// controls), otherwise in the temp folder; and its moves as the state folder comes and goes.
#pragma once

// Starts the log of a run of `kind` ("menu", "install", "uninstall", "uninstaller") in its
// place (platform/run_log.h writes it).
void StartRunLog(const char *kind);

// Moves the open log into the state folder's log folder, once the state folder is there (the
// install makes it after its log began; the menu's log begins before the script names the
// game). Nothing when it is there already or there is no trusted state folder.
void MoveRunLogIntoStateFolder();

// Moves the open log out of the state folder's log folder into the Windows folder's Temp (the
// system's, never the user's), for the state folder's removal at an uninstall's end. A log that
// cannot be moved ends there, so that it does not keep the folder.
void MoveRunLogOutOfStateFolder();
