// The real program's runs that the bench times, each driven through its windows as a user
// would: the install, the launcher's uninstall, the installed uninstaller's uninstall, and
// the start to the disc prompt.
#pragma once
#include <string>

#include "tests/perf/bar_watch.h"

struct InstallTimes {
    bool ok = false;
    double copy = 0;         // "インストールを開始する" to the progress dialog's close
    double toQuestion = 0;   // "インストールを開始する" to the desktop question
    double drawingCpu = 0;   // CPU seconds of the drawing thread in that time
    double peakWorkingSetMb = 0;
};

// Installs the disc on D: to the default destination (full install, no desktop shortcut).
// With `bar`, the progress bar is looked at all through the copy.
InstallTimes TimedInstall(BarWatch *bar = nullptr);

struct TakeBackTimes {
    bool ok = false;
    double seconds = 0;  // the fault's Cancel to the notice that the install stopped
    size_t files = 0;    // the files below the install folder at the fault: those taken back
};

// Installs as TimedInstall does while the disc file `discFile` is held open without sharing:
// the copy stops there with a fault, the files copied so far are counted, and the take-back
// that Cancel starts is timed.
TakeBackTimes TimedTakeBack(const std::string &discFile);

struct UninstallTimes {
    bool ok = false;
    double seconds = 0;   // "アンインストール開始" to the closing notice
    double deletion = 0;  // "アンインストール開始" to the progress dialog's close
    double walk = 0;      // "アンインストール開始" to the bar standing full: the files' walk
    double peakWorkingSetMb = 0;
};

// Uninstalls the installed game from the launch menu, deleting completely.
UninstallTimes TimedMenuUninstall();

// Uninstalls it with the installed uninstaller `program` (started with no arguments; it
// goes on from a copy of its own, so its windows are found in any process).
UninstallTimes TimedUninstallerUninstall(const std::string &program);

// Seconds from the process start to the first visible window captioned `caption`; the
// program is ended there. Negative when no such window came.
double SecondsToFirstWindow(const std::string &program, const char *caption);
