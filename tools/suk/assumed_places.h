// The places a check assumes for the installer's fixed path buffers: the disc as drive D:,
// the destination "C:\Program Files" with the maker's folder below it, the common Start
// menu and desktop of a current Windows. The head lines are read with the installer's own
// reader, so every path is formed as the installer forms it.
#pragma once
#include <string>

struct AssumedPlaces {
    // The head lines, as the configuration load fills them (512 bytes each).
    char gameTitle[512];
    char sourceDir[512];  // startDir joined with line 2; empty when it does not fit
    char registryLocation[512];
    char gameFolder[512];
    char gameExe[512];
    char shortcutName[512];
    char shortcutIcon[512];
    char startMenuFolder[512];

    char startDir[512];      // "D:\"
    char installRoot[512];   // "C:\Program Files" and the maker's folder
    char installFolder[512]; // the install root and the game folder; empty when too long
    char programsDir[512];
    char desktopDir[512];

    // "(assuming the install folder C:\Program Files\...\Game)" for a finding.
    std::string InstallAssumption() const;
    std::string DiscAssumption() const;   // "(assuming the disc is drive D:\)"
    std::string MenuAssumption() const;   // the Start menu's programs folder
};

// Reads the head with the installer's reader from the script the core reads now.
void AssumePlaces(AssumedPlaces &places);
