/*
 * Checks the layout tables of three windows and the functions that turn them into pixels. Geometry
 * is kept in twips, and TwipsToPixels scales it by dpi / 1440. ControlOrigin adds a frame's
 * position to the controls placed in it, CreationOrder sorts controls for creation, and
 * CentredOnScreen places a window. LayoutAt produces every control's pixel rectangle at a DPI, and
 * FontAt picks the face, height, weight and charset for a font kind. The tests hold each control
 * inside its window and keep the finder's buttons apart at 96 to 192 dpi.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/DialogLayout.h"
#include "windows/Credits.h"
#include "windows/MP3Play.h"
#include "windows/Oprog.h"

using platform::TwipsToPixels;

TEST(WindowGeometry, TwipsBecomePixelsAtTheSystemDpi) {
    const struct {
        int twips, dpi, pixels;
    } cases[] = {
        {4215, 96, 281},  {1935, 96, 129}, {3540, 96, 236},  {1155, 96, 77},   {2505, 96, 167},
        {1215, 96, 81},   {375, 96, 25},   {4215, 144, 422}, {1935, 144, 194}, {3540, 144, 354},
        {2505, 144, 251}, {15, 120, 1},    {0, 144, 0},
    };
    // Expected pixels are twips × dpi / 1440 with halves rounded up: 4215 at 96 is exactly 281,
    // 4215 at 144 is 421.5 → 422, 2505 at 144 is 250.5 → 251, and 15 at 120 is 1.25 → 1.
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(WindowGeometry, EveryControlLiesInsideItsWindowAndTabStopsAreDistinct) {
    const platform::WindowGeometry* windows[] = {&mp3play::kWindow, &oprog::kWindow, &credits::kWindow};
    for (const auto* window : windows) {
        std::vector<int> tabs;
        for (std::size_t i = 0; i < window->controls.size(); ++i) {
            const auto& control = window->controls[i];
            const platform::LayoutPoint origin = platform::ControlOrigin(*window, i);
            // Origins are in twips, before any scaling, and include any frame offset; adding the
            // control's size must stay within the client area.
            EXPECT_GE(origin.x, 0);
            EXPECT_GE(origin.y, 0);
            EXPECT_LE(origin.x + control.width, window->clientWidth) << control.text;
            EXPECT_LE(origin.y + control.height, window->clientHeight) << control.text;
            if (control.tabIndex != platform::kNoTabStop) tabs.push_back(control.tabIndex);
        }
        std::sort(tabs.begin(), tabs.end());
        // After sorting, the tab indices must be exactly 0, 1, …, n − 1, so no two controls share
        // one and none is skipped.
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
        // Players are listed in the order of their buttons, starting at kCmd1.
        EXPECT_EQ(mp3play::kPlayers[i].button, mp3play::kCmd1 + i);
        const auto& button = mp3play::kControls[mp3play::kPlayers[i].button];
        EXPECT_EQ(button.kind, platform::ControlKind::Button);
        // Button i sits in column i / 3 and row i % 3, so the list runs down each column before
        // moving right.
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

    // second at (30, 40) lands at (130, 240) and first at (600, 40) at (700, 240), shifted by the
    // frame's (100, 200); the frame, the label and the outside button keep their own coordinates.
    const struct {
        std::size_t control;
        int x, y;
    } places[] = {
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
    // The origin is half the spare space, rounded down: (800 − 287) / 2 = 256.5 → 256 and (600 −
    // 159) / 2 = 220.5 → 220. A window larger than the screen gets a negative origin, (640 − 800)
    // / 2 = −80, with no clamping.
    const struct {
        int screenWidth, screenHeight, width, height, x, y;
    } cases[] = {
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

// Each window and some of its controls at the DPIs of 100 % to 200 %, in
// pixels worked out by hand: twips * dpi / 1440, halves rounded up.
TEST(DialogLayout, WindowsAreLaidOutAtEachDpiFromTheirTwips) {
    using platform::PixelRect;
    struct Case {
        const char* window;
        const platform::WindowGeometry* geometry;
        std::size_t control;
        int dpi;
        int clientWidth, clientHeight;
        PixelRect rect;
    };
    const std::size_t cmd5 = mp3play::kCmd1 + 4;  // middle column, middle row
    const std::size_t cmd9 = mp3play::kCmd1 + 8;  // right column, bottom row
    const std::size_t label5 = 1;                 // the About window's product label
    // cmd5 at 96 dpi: left 1440 twips → 96, top 840 → 56, size 1215 × 375 → 81 × 25. At 120 dpi
    // the width 101.25 becomes 101 and the height 31.25 becomes 31; at 168, 141.75 → 142 and 43.75
    // → 44. The finder's client area is 4215 × 1935 twips, and its frame fills it.
    const Case cases[] = {
        {"finder", &mp3play::kWindow, cmd5, 96, 281, 129, {96, 56, 81, 25}},
        {"finder", &mp3play::kWindow, cmd5, 120, 351, 161, {120, 70, 101, 31}},
        {"finder", &mp3play::kWindow, cmd5, 144, 422, 194, {144, 84, 122, 38}},
        {"finder", &mp3play::kWindow, cmd5, 168, 492, 226, {168, 98, 142, 44}},
        {"finder", &mp3play::kWindow, cmd5, 192, 562, 258, {192, 112, 162, 50}},
        {"finder", &mp3play::kWindow, cmd9, 96, 281, 129, {192, 88, 81, 25}},
        {"finder", &mp3play::kWindow, cmd9, 120, 351, 161, {240, 110, 101, 31}},
        {"finder", &mp3play::kWindow, cmd9, 144, 422, 194, {288, 132, 122, 38}},
        {"finder", &mp3play::kWindow, cmd9, 168, 492, 226, {336, 154, 142, 44}},
        {"finder", &mp3play::kWindow, cmd9, 192, 562, 258, {384, 176, 162, 50}},
        {"finder", &mp3play::kWindow, mp3play::kFrame1, 144, 422, 194, {0, 0, 422, 194}},
        {"About", &oprog::kWindow, label5, 96, 236, 77, {72, 8, 161, 14}},
        {"About", &oprog::kWindow, label5, 120, 295, 96, {90, 10, 201, 18}},
        {"About", &oprog::kWindow, label5, 144, 354, 116, {108, 12, 242, 21}},
        {"About", &oprog::kWindow, label5, 168, 413, 135, {126, 14, 282, 25}},
        {"About", &oprog::kWindow, label5, 192, 472, 154, {144, 16, 322, 28}},
        {"Credits", &credits::kWindow, 0, 96, 167, 167, {0, 8, 161, 153}},
        {"Credits", &credits::kWindow, 0, 120, 209, 209, {0, 10, 201, 191}},
        {"Credits", &credits::kWindow, 0, 144, 251, 251, {0, 12, 242, 230}},
        {"Credits", &credits::kWindow, 0, 168, 292, 292, {0, 14, 282, 268}},
        {"Credits", &credits::kWindow, 0, 192, 334, 334, {0, 16, 322, 306}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " control " << c.control << " at " << c.dpi << " dpi");
        const platform::DialogPixels layout = platform::LayoutAt(*c.geometry, c.dpi);
        EXPECT_EQ(layout.clientWidth, c.clientWidth);
        EXPECT_EQ(layout.clientHeight, c.clientHeight);
        // The layout holds one rectangle per control, indexed like the control table.
        ASSERT_EQ(layout.controls.size(), c.geometry->controls.size());
        const PixelRect& r = layout.controls[c.control];
        // PixelRect holds left, top, width and height, in the order the failure message prints
        // them.
        EXPECT_EQ(r, c.rect) << r.left << ", " << r.top << ", " << r.width << " x " << r.height;
    }
}

// Rounding each number on its own must not push a control out of its
// window, nor let two neighbouring buttons of the finder touch.
TEST(DialogLayout, AtEveryDpiEachControlStaysInsideItsWindowAndApartFromItsNeighbours) {
    const platform::WindowGeometry* windows[] = {&mp3play::kWindow, &oprog::kWindow, &credits::kWindow};
    for (int dpi : {96, 120, 144, 168, 192}) {
        for (const auto* window : windows) {
            const platform::DialogPixels layout = platform::LayoutAt(*window, dpi);
            for (std::size_t i = 0; i < layout.controls.size(); ++i) {
                SCOPED_TRACE(testing::Message() << window->controls[i].text << " #" << i << " at " << dpi << " dpi");
                const platform::PixelRect& r = layout.controls[i];
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_GT(r.width, 0);
                EXPECT_GT(r.height, 0);
                EXPECT_LE(r.left + r.width, layout.clientWidth);
                EXPECT_LE(r.top + r.height, layout.clientHeight);
            }
        }
        const platform::DialogPixels finder = platform::LayoutAt(mp3play::kWindow, dpi);
        // Buttons i and i + 1 share a column unless i is at a column's bottom, i % 3 == 2; button
        // i + 3 is in the same row, one column to the right.
        for (std::size_t i = 0; i + 1 < mp3play::kPlayers.size(); ++i) {
            const platform::PixelRect& a = finder.controls[mp3play::kCmd1 + i];
            const platform::PixelRect& below = finder.controls[mp3play::kCmd1 + i + 1];
            if (i % 3 != 2) {
                // Strictly less, so at least one pixel lies between them; at 96 dpi rows start at
                // 24, 56 and 88 and a button is 25 high, leaving 49 < 56 and 81 < 88.
                EXPECT_LT(a.top + a.height, below.top) << "button " << i + 1 << " at " << dpi;
            }
            if (i + 3 < mp3play::kPlayers.size()) {
                const platform::PixelRect& right = finder.controls[mp3play::kCmd1 + i + 3];
                // At 96 dpi columns start at 8, 96 and 192 and a button is 81 wide, leaving 89 <
                // 96 and 177 < 192.
                EXPECT_LT(a.left + a.width, right.left) << "button " << i + 1 << " at " << dpi;
            }
        }
    }
}

TEST(DialogLayout, TheWindowsFontIsTheBitmapFaceUpTo96DpiAndItsTrueTypeTwinAbove) {
    using platform::FontKind;
    using platform::FontSpec;
    // Heights are negative, in the LOGFONT sense of a character height. The default face matches 8
    // points at dpi / 72 rounded to nearest (96 → 10.67 → 11, 168 → 18.67 → 19) and changes from
    // MS Sans Serif to Microsoft Sans Serif above 96 dpi. The Arial kinds match 8.25 points
    // rounded half up (120 → 13.75 → 14, 144 → 16.5 → 17) with charset 238, and the bold kind
    // changes only the weight, from 400 to 700.
    const struct {
        FontKind kind;
        int dpi;
        FontSpec font;
    } cases[] = {
        {FontKind::Default, 72, {"MS Sans Serif", -8, 400, 1}},
        {FontKind::Default, 96, {"MS Sans Serif", -11, 400, 1}},
        {FontKind::Default, 97, {"Microsoft Sans Serif", -11, 400, 1}},
        {FontKind::Default, 120, {"Microsoft Sans Serif", -13, 400, 1}},
        {FontKind::Default, 144, {"Microsoft Sans Serif", -16, 400, 1}},
        {FontKind::Default, 168, {"Microsoft Sans Serif", -19, 400, 1}},
        {FontKind::Default, 192, {"Microsoft Sans Serif", -21, 400, 1}},
        {FontKind::Arial, 96, {"Arial", -11, 400, 238}},
        {FontKind::Arial, 120, {"Arial", -14, 400, 238}},
        {FontKind::Arial, 144, {"Arial", -17, 400, 238}},
        {FontKind::ArialBold, 168, {"Arial", -19, 700, 238}},
        {FontKind::ArialBold, 192, {"Arial", -22, 700, 238}},
    };
    for (const auto& c : cases) {
        const FontSpec font = platform::FontAt(c.kind, c.dpi);
        EXPECT_EQ(font, c.font) << static_cast<int>(c.kind) << " at " << c.dpi << " dpi: " << font.face << " "
                                << font.height << " " << font.weight << " " << font.charset;
    }
}
