// The mark of an installation that is not whole yet, and what the next start does with it.
//
// From the moment the copy starts until the uninstall record, the registry values and the
// list entry's own values are written, the game's entry in the system's list of programs
// (FormatUninstallEntryKey) holds the value "UnfinishedInstall": the install folder. The
// install-path value, which the game and the launch menu read, comes only after the
// record. An uninstall, which deletes the entry's key, clears a mark left there too.
#pragma once
#include <stdint.h>

#include "config/buffer_sizes_core.h"
#include "install/run_rollback.h"

extern const char unfinishedMarkName[];  // "UnfinishedInstall"

// Sets the mark for this run's install folder. False when the platform refused it: the
// copy then does not start.
bool SetUnfinishedMark(const char *installFolder);

// Deletes the mark, and the entry's key when nothing else is left in it.
void ClearUnfinishedMark();

// The install folder of an unfinished installation (a path buffer), when the mark is there.
bool ReadUnfinishedMark(char *installFolder);

// "Install again": the unfinished run's copy list is read, so that this run copies over the
// files it lists (and those that hold the disc's bytes where the disc puts them, a copy cut
// short among them) without
// the shell's question; the settings offer the unfinished run's destination.
void PrepareInstallAgain(const char *installFolder);

// The destination that the settings offer first: the unfinished run's, or empty.
extern char unfinishedDestination[pathBufferSize];

// True when the file at `target`, which is there, is the unfinished installation's own: on
// its copy list, or holding the source's bytes (all of them, or their start: the file whose
// copy a stop cut short). Only while this run installs into the
// folder that the mark named.
bool IsUnfinishedRunsFile(const char *target, const char *source, uint64_t sourceBytes);

// Removes what the unfinished installation in `installFolder` made: the files on its copy
// list and those holding the disc's bytes (or their start) where the disc puts them (never
// behind a junction or link, nor inside another installation), its record files, then its
// folders when empty: those the disc puts there, the record folder, the install folder and
// the maker folder above it. With a state folder, its copy list is the state folder's and
// every folder is reached by handle from its volume's root (the install and maker folders
// only as the ones the state names); a file another program holds goes at the next start.
// The links and registry values that the state folder's record names go too. The mark goes,
// and the state folder with it, only when nothing is left. False when anything is left;
// lastUnfinishedTakeBack tells how far it got.
bool TakeBackUnfinishedInstall(const char *installFolder);

// Removes the links and registry values that the state folder's record (when it holds one)
// names, as the uninstall's closing removals do: a run that got past its record, or past its
// links before a power cut kept its mark, made them.
void TakeBackRecordedLinksAndValues(const char *installFolder);
extern TakeBackOutcome lastUnfinishedTakeBack;

// True when this run installs into the folder of the unfinished installation it installs
// again: a cancelled run then takes that one back too.
bool InstallsIntoUnfinishedFolder();

// Before the copy of a run that installs an unfinished installation again: when the player
// chose another folder than the unfinished run's, that one is taken back first (its mark
// would otherwise give way to this run's, and its files stay unknown).
void TakeBackUnfinishedElsewhere(const char *installFolder);
