// Resource and control identifiers of the launcher.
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

// Controls (one identifier may serve different buttons in different dialogs)
#define IDC_1009 1009
#define IDC_1011 1011
#define IDC_1012 1012
#define IDC_1013 1013
#define IDC_1014 1014
#define IDC_1015 1015
#define IDC_1016 1016
#define IDC_1017 1017
#define IDC_1018 1018
#define IDC_1019 1019
#define IDC_1020 1020
#define IDC_1021 1021
#define IDC_1023 1023
#define IDC_1024 1024
#define IDC_1032 1032
#define IDC_1034 1034
#define IDC_1035 1035
#define IDC_1036 1036
#define IDC_1039 1039
#define IDC_1040 1040
#define IDC_1041 1041
#define IDC_1042 1042
