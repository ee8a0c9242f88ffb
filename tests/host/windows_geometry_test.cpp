#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "windows/Credits.h"
#include "windows/MP3Play.h"
#include "windows/Oprog.h"

using platform::TwipsToPixels;

TEST(WindowGeometry, TwipsBecomePixelsAtTheSystemDpi) {
    const struct { int twips, dpi, pixels; } cases[] = {
        {4215, 96, 281}, {1935, 96, 129}, {3540, 96, 236}, {1155, 96, 77}, {2505, 96, 167},
        {1215, 96, 81},  {375, 96, 25},   {4215, 144, 422}, {1935, 144, 194}, {3540, 144, 354},
        {2505, 144, 251}, {15, 120, 1},   {0, 144, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(WindowGeometry, EveryControlLiesInsideItsWindowAndTabStopsAreDistinct) {
    const platform::WindowGeometry* windows[] = {&mp3play::kWindow, &oprog::kWindow, &credits::kWindow};
    for (const auto* window : windows) {
        std::vector<int> tabs;
        for (const auto& control : window->controls) {
            int left = control.left, top = control.top;
            if (control.container != platform::kNoContainer) {
                left += window->controls[control.container].left;
                top += window->controls[control.container].top;
            }
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_LE(left + control.width, window->clientWidth) << control.text;
            EXPECT_LE(top + control.height, window->clientHeight) << control.text;
            if (control.tabIndex != platform::kNoTabStop) tabs.push_back(control.tabIndex);
        }
        std::sort(tabs.begin(), tabs.end());
        for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i], static_cast<int>(i));
    }
}

TEST(WindowGeometry, FinderButtonsStandInThreeColumnsAndThreeRows) {
    // Left column WinAmp, Sonique, FreeAmp; middle K-Jöfol, Liquid Player,
    // Media Player; right MusicMatch, RealJukebox, SoriTong.
    constexpr int kColumns[] = {120, 1440, 2880};
    constexpr int kRows[] = {360, 840, 1320};
    for (std::size_t i = 0; i < mp3play::kPlayers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mp3play::kPlayers[i].button, mp3play::kCmd1 + i);
        const auto& button = mp3play::kControls[mp3play::kPlayers[i].button];
        EXPECT_EQ(button.kind, platform::ControlKind::Button);
        EXPECT_EQ(button.left, kColumns[i / 3]);
        EXPECT_EQ(button.top, kRows[i % 3]);
    }
}
