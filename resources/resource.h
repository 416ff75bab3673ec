// Resource and control identifiers of the launcher. One number serves different controls in
// different dialogs (1009 is the menu's game button, the settings' browse button, the
// confirmation's start button and the uninstall's start button): each control has a name of
// its own, the number stands beside it and in the templates' compiled form.
#pragma once

#define IDI_PROGRAM 1

// Dialogs
#define IDD_LAUNCH_MENU 101
#define IDD_INSTALL_SETTINGS 105
#define IDD_PROGRESS 107
#define IDD_CONFIRMATION 108
#define IDD_UNINSTALL_SETTINGS 110
#define IDD_PROGRESS_PANEL 111

// Bitmaps
#define IDB_MENU_PICTURE 115

// The launch menu (101)
#define IDC_MENU_PICTURE 1032
#define IDC_MENU_GAME 1009
#define IDC_MENU_INSTALL 1018
#define IDC_MENU_UNINSTALL 1021
#define IDC_MENU_DIRECTX 1017
#define IDC_MENU_QUIT 1034
#define IDC_MENU_MOVIE 1039

// The install settings (105)
#define IDC_SETTINGS_BROWSE 1009
#define IDC_SETTINGS_DESTINATION 1014
#define IDC_SETTINGS_FULL 1015
#define IDC_SETTINGS_MINIMUM 1016
#define IDC_SETTINGS_INSTALL 1017
#define IDC_SETTINGS_QUIT 1018
#define IDC_SETTINGS_TYPE_GROUP 1023
#define IDC_SETTINGS_FOLDER_NOTE 1036
#define IDC_SETTINGS_MOVIE 1040
#define IDC_SETTINGS_NO_MOVIE 1041
#define IDC_SETTINGS_MOVIE_GROUP 1042

// The confirmation (108)
#define IDC_CONFIRM_START 1009
#define IDC_CONFIRM_BACK 1017
#define IDC_CONFIRM_FOLDER 1019
#define IDC_CONFIRM_TYPE 1020
#define IDC_CONFIRM_SIZE 1024

// The progress dialogs (107 and 111)
#define IDC_PROGRESS_BAR 1011
#define IDC_PROGRESS_MESSAGE 1012
#define IDC_PROGRESS_FILE 1013
#define IDC_PROGRESS_TITLE 1023

// The uninstall settings (110)
#define IDC_UNINSTALL_START 1009
#define IDC_UNINSTALL_KEEP_SAVES 1015
#define IDC_UNINSTALL_QUIT 1017
#define IDC_UNINSTALL_COMPLETE 1035
