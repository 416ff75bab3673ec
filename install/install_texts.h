// The texts and captions that the install shows, by name. The copy faults' causes and
// answers and the stopped run's messages are the portable core's, in copy_faults_core.h;
// the captions and texts shared with other features are in common/common_texts.h.
#pragma once

// The install's questions and its window's caption
extern const char installStartQuestion[];
extern const char uninstallStartQuestion[];
extern const char desktopShortcutQuestion[];
extern const char installingWindowTitle[];   // the main window's caption while the copy runs
extern const char stateFolderRefusedText[];  // %s the state folder

// The settings dialog (105) and the confirmation dialog (108)
extern const char requestExclaimedCaption[];  // the dialogs' own caption, with its exclamation mark
extern const char fullInstallSizeFormat[];
extern const char minimumInstallSizeFormat[];
extern const char makerFolderNoteFormat[];  // %s the maker folder, %s the game folder
extern const char unholdableFolderText[];   // %s the chosen folder
extern const char browseFolderTitle[];
extern const char newFolderCaption[];
extern const char newFolderNoticeFormat[];  // %s the install root
extern const char folderNotMadeText[];      // also when a shortcut folder cannot be made
extern const char noInstallTypeText[];
extern const char zeroSpaceText[];
extern const char settingsShortageText[];
extern const char linkedDestinationFormat[];  // %s the linked folder
extern const char quitInstallQuestion[];
extern const char confirmationSizeFormat[];
extern const char fullInstallName[];
extern const char minimumInstallName[];
extern const char confirmationShortageText[];

// The shortcuts and the copy faults
extern const char shortcutFailedText[];  // a link that could not be made (no caption)
extern const char faultLogLineFormat[];  // the fault message's last line, %s the run's log
