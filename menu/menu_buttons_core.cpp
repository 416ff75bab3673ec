#include "menu/menu_buttons_core.h"

#include "resources/resource.h"

const int menuButtonIds[menuButtonCount] = {IDC_MENU_GAME,    IDC_MENU_INSTALL, IDC_MENU_UNINSTALL,
                                            IDC_MENU_DIRECTX, IDC_MENU_QUIT,    IDC_MENU_MOVIE};

enum { gameButton, installButton, uninstallButton, directXButton, quitButton, movieButton };

bool IsMenuButton(int id)
{
    for (int known : menuButtonIds)
        if (known == id)
            return true;
    return false;
}

MenuLayout DecideLaunchMenu(const MenuFacts &facts)
{
    MenuLayout layout = {};
    bool *visible = layout.visible;
    // The quit button is never hidden; the movie is offered wherever its file is.
    visible[quitButton] = true;
    visible[movieButton] = facts.movieFound;

    if (facts.installed) {
        layout.executableMissing = !facts.executableFound;
        visible[gameButton] = facts.executableFound;
        visible[uninstallButton] = true;
    } else {
        visible[installButton] = true;
    }

    // Without a recent enough DirectX nothing but its setup is offered: the game would
    // not run, so neither playing, installing nor uninstalling is shown.
    if (facts.directXMissing) {
        visible[gameButton] = false;
        visible[installButton] = false;
        visible[uninstallButton] = false;
        layout.directXNotice = facts.setupNamed ? installNotice : playNotice;
        visible[directXButton] = facts.setupNamed && facts.setupFound;
    }
    return layout;
}

bool LayoutShows(const MenuLayout &layout, int id)
{
    for (int i = 0; i < menuButtonCount; ++i)
        if (menuButtonIds[i] == id)
            return layout.visible[i];
    return false;
}
