// Which of the launch menu's six buttons show, and which messages come before the menu,
// for what the menu learns of the machine and the disc when it opens.
#pragma once
#include <stdint.h>

// The menu's buttons in tab order: game, install, uninstall, DirectX setup, quit, movie.
enum { menuButtonCount = 6 };
extern const int menuButtonIds[menuButtonCount];  // 1009, 1018, 1021, 1017, 1034, 1039

// True for the identifier of one of the six buttons: only these close the menu.
bool IsMenuButton(int id);

// What the menu finds out as it opens.
struct MenuFacts {
    bool movieFound;       // "OP_MOVE_DIR=" is set and names a file on the disc
    bool installed;        // the install-path value is in the registry
    bool executableFound;  // the installed folder holds the game's .exe (asked only when installed)
    bool directXMissing;   // the game needs a higher DirectX rank than the machine has
    bool setupNamed;       // "DIRECTX-EXE=" is set (asked only when DirectX is missing)
    bool setupFound;       // the setup program it names is on the disc (asked only when named)
};

// The DirectX message that follows the executable-missing one.
enum DirectXNotice : uint8_t {
    noDirectXNotice,
    playNotice,  // "%s をプレイして頂くには\n%sをインストールして下さい。": no setup on the disc
    installNotice,  // "%s をインストールして頂くには\n%sをインストールして下さい。": a setup is named
};

struct MenuLayout {
    bool visible[menuButtonCount];  // by the index of menuButtonIds
    bool executableMissing;  // "インストールされたフォルダに%s.exeが存在しません" comes first
    DirectXNotice directXNotice;
};

MenuLayout DecideLaunchMenu(const MenuFacts &facts);

// Whether the layout shows the button with this identifier (false for any other id).
bool LayoutShows(const MenuLayout &layout, int id);
