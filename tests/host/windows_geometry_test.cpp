#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/DialogLayout.h"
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
        for (std::size_t i = 0; i < window->controls.size(); ++i) {
            const auto& control = window->controls[i];
            const platform::LayoutPoint origin = platform::ControlOrigin(*window, i);
            EXPECT_GE(origin.x, 0);
            EXPECT_GE(origin.y, 0);
            EXPECT_LE(origin.x + control.width, window->clientWidth) << control.text;
            EXPECT_LE(origin.y + control.height, window->clientHeight) << control.text;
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

// A small window: a frame at (100, 200) holding two buttons whose tab order
// is the reverse of their table order, a label without a tab stop, and a
// button outside the frame.
TEST(DialogLayout, FramedControlsAreCreatedInTabOrderAndPlacedFromTheirFrame) {
    using platform::ControlGeometry;
    using platform::ControlKind;
    const ControlGeometry controls[] = {
        {ControlKind::Frame, "frame", 100, 200, 2000, 1000, platform::kNoTabStop},
        {ControlKind::Button, "second", 30, 40, 500, 300, 2, platform::FontKind::Default, 0},
        {ControlKind::Button, "first", 600, 40, 500, 300, 1, platform::FontKind::Default, 0},
        {ControlKind::Label, "label", 10, 20, 500, 200, platform::kNoTabStop},
        {ControlKind::Button, "outside", 2500, 1500, 500, 300, 0},
    };
    const platform::WindowGeometry window{4000, 3000, false, platform::IconKind::Agent, controls};

    const struct { std::size_t control; int x, y; } places[] = {
        {0, 100, 200}, {1, 130, 240}, {2, 700, 240}, {3, 10, 20}, {4, 2500, 1500},
    };
    for (const auto& p : places) {
        const platform::LayoutPoint origin = platform::ControlOrigin(window, p.control);
        EXPECT_EQ(origin.x, p.x) << controls[p.control].text;
        EXPECT_EQ(origin.y, p.y) << controls[p.control].text;
    }
    // Controls without a tab stop come first, in table order; then tab index.
    EXPECT_EQ(platform::CreationOrder(window), (std::vector<std::size_t>{0, 3, 4, 2, 1}));
}

TEST(DialogLayout, WindowsAreCentredOnTheScreen) {
    const struct { int screenWidth, screenHeight, width, height, x, y; } cases[] = {
        {800, 600, 287, 158, 256, 221},
        {800, 600, 288, 159, 256, 220},
        {1280, 1024, 1280, 1024, 0, 0},
        {640, 480, 800, 600, -80, -60},
    };
    for (const auto& c : cases) {
        const platform::LayoutPoint place = platform::CentredOnScreen(c.screenWidth, c.screenHeight, c.width, c.height);
        EXPECT_EQ(place.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(place.y, c.y) << c.width << "x" << c.height;
    }
}
