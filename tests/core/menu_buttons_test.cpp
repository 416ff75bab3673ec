#include "menu/menu_buttons_core.h"

#include <gtest/gtest.h>

#include <vector>

static std::vector<int> Shown(const MenuLayout &layout)
{
    std::vector<int> ids;
    for (int i = 0; i < menuButtonCount; ++i)
        if (layout.visible[i])
            ids.push_back(menuButtonIds[i]);
    return ids;
}

struct MenuCase {
    const char *name;
    MenuFacts facts;  // movie, installed, executable, DirectX missing, setup named, setup found
    std::vector<int> buttons;  // in tab order
    bool executableMissing;
    DirectXNotice notice;
};

TEST(LaunchMenuButtons, FollowTheTableOfButtonSets)
{
    const MenuCase cases[] = {
        // Not installed, DirectX enough: install (the executable and setup facts do not matter).
        {"not installed", {false, false, false, false, false, false}, {1018, 1034}, false, noDirectXNotice},
        {"not installed, setup named and found", {false, false, true, false, true, true}, {1018, 1034}, false, noDirectXNotice},
        {"not installed, movie", {true, false, false, false, false, false}, {1018, 1034, 1039}, false, noDirectXNotice},
        // Installed, DirectX enough.
        {"installed", {false, true, true, false, false, false}, {1009, 1021, 1034}, false, noDirectXNotice},
        {"installed, movie", {true, true, true, false, true, true}, {1009, 1021, 1034, 1039}, false, noDirectXNotice},
        {"installed, executable gone", {false, true, false, false, false, false}, {1021, 1034}, true, noDirectXNotice},
        {"installed, executable gone, movie", {true, true, false, false, false, false}, {1021, 1034, 1039}, true, noDirectXNotice},
        // DirectX missing, no setup named: only quit (and the movie); the play notice.
        {"missing, not installed, no setup", {false, false, false, true, false, false}, {1034}, false, playNotice},
        {"missing, installed, no setup", {false, true, true, true, false, false}, {1034}, false, playNotice},
        {"missing, executable gone, no setup", {false, true, false, true, false, false}, {1034}, true, playNotice},
        {"missing, no setup, movie", {true, false, false, true, false, false}, {1034, 1039}, false, playNotice},
        // DirectX missing, setup named and on the disc: the DirectX button; the install notice.
        {"missing, not installed, setup found", {false, false, false, true, true, true}, {1017, 1034}, false, installNotice},
        {"missing, installed, setup found", {false, true, true, true, true, true}, {1017, 1034}, false, installNotice},
        {"missing, executable gone, setup found", {false, true, false, true, true, true}, {1017, 1034}, true, installNotice},
        {"missing, setup found, movie", {true, true, true, true, true, true}, {1017, 1034, 1039}, false, installNotice},
        // DirectX missing, setup named but not on the disc: only quit; still the install notice.
        {"missing, not installed, setup absent", {false, false, false, true, true, false}, {1034}, false, installNotice},
        {"missing, installed, setup absent", {false, true, true, true, true, false}, {1034}, false, installNotice},
        {"missing, executable gone, setup absent", {false, true, false, true, true, false}, {1034}, true, installNotice},
        {"missing, setup absent, movie", {true, false, false, true, true, false}, {1034, 1039}, false, installNotice},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        MenuLayout layout = DecideLaunchMenu(c.facts);
        EXPECT_EQ(c.buttons, Shown(layout));
        EXPECT_EQ(c.executableMissing, layout.executableMissing);
        EXPECT_EQ(c.notice, layout.directXNotice);
    }
}

TEST(LaunchMenuButtons, HoldForEveryCombinationOfFacts)
{
    for (int bits = 0; bits < 64; ++bits) {
        MenuFacts facts = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                           (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0};
        SCOPED_TRACE(bits);
        MenuLayout layout = DecideLaunchMenu(facts);
        EXPECT_TRUE(LayoutShows(layout, 1034)) << "the quit button is never hidden";
        EXPECT_EQ(facts.movieFound, LayoutShows(layout, 1039));
        // Buttons that share a place never show together.
        EXPECT_FALSE(LayoutShows(layout, 1018) && LayoutShows(layout, 1021));
        EXPECT_FALSE(LayoutShows(layout, 1009) && LayoutShows(layout, 1017));
        EXPECT_LE(Shown(layout).size(), 4u);
        // Playing needs the installed executable and DirectX.
        if (LayoutShows(layout, 1009)) {
            EXPECT_TRUE(facts.installed && facts.executableFound && !facts.directXMissing);
        }
        // The executable is reported missing only for an installed game.
        EXPECT_EQ(facts.installed && !facts.executableFound, layout.executableMissing);
        EXPECT_EQ(facts.directXMissing, layout.directXNotice != noDirectXNotice);
    }
}

TEST(LaunchMenuButtons, OnlyTheSixIdentifiersCloseTheMenu)
{
    for (int id : {1009, 1017, 1018, 1021, 1034, 1039})
        EXPECT_TRUE(IsMenuButton(id)) << id;
    for (int id : {0, 1, 2, 1008, 1010, 1019, 1032, 1040, -1009, 0x10000 + 1009})
        EXPECT_FALSE(IsMenuButton(id)) << id;
    MenuLayout layout = DecideLaunchMenu({true, true, true, false, false, false});
    EXPECT_FALSE(LayoutShows(layout, 1032)) << "the picture is no button of the layout";
}
