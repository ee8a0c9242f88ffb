// The dialog windows under Wine's window manager: their title-bar icons, and
// their layout at another DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IconWidth.h"
#include "platform/DialogLayout.h"
#include "platform/win32/DialogResources.h"
#include "platform/win32/Win32Dialogs.h"
#include "windows/Credits.h"
#include "windows/MP3Play.h"
#include "windows/Oprog.h"

namespace {

class NoClicks final : public platform::DialogEvents {
public:
    void Clicked(std::size_t) override {}
};

constexpr platform::ControlGeometry kControls[] = {
    {platform::ControlKind::Button, "OK", 120, 120, 1215, 375, 0},
};
constexpr platform::WindowGeometry kWindow = {3000, 1500, true, platform::IconKind::Agent, kControls};

}  // namespace

// Each title-bar icon is the icon's own image of the size Windows asks for,
// not one size shrunk for the other, and a later window's icons still live
// after an earlier window has gone.
TEST(Win32DialogsTest, TitleBarIconsHaveTheirOwnSizesAndLive) {
    NoClicks events;
    Win32Dialogs dialogs({IDI_OPROG, IDI_OPROG});
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<platform::Dialog> dialog;
        ASSERT_EQ(dialogs.Create(kWindow, events, dialog), platform::error::kSuccess);
        HWND window = reinterpret_cast<HWND>(dialog->Handle());
        ASSERT_NE(window, nullptr);
        auto* small = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
        auto* big = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
        EXPECT_NE(small, big);
        EXPECT_EQ(IconWidth(small), GetSystemMetrics(SM_CXSMICON));
        EXPECT_EQ(IconWidth(big), GetSystemMetrics(SM_CXICON));
        dialog->Close();
        EXPECT_FALSE(dialog->IsOpen());
    }
}

namespace {

// A control's rectangle in its window's client area.
platform::PixelRect ChildRect(HWND window, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

LOGFONTA FontOf(HWND control) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The rectangle Windows suggests with WM_DPICHANGED: the window's frame
// for its client area at the new DPI, here at (40, 30).
RECT SuggestedAt(HWND window, int dpi, const platform::WindowGeometry& geometry) {
    const platform::DialogPixels layout = platform::LayoutAt(geometry, dpi);
    RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    OffsetRect(&frame, 40 - frame.left, 30 - frame.top);
    return frame;
}

}  // namespace

// Moved to a monitor of another DPI, a window takes the suggested rectangle
// and lays itself out again at that DPI: the client area and every control
// from the twips, each control's font made anew at the new height (the
// TrueType face above 96 dpi), the picture's icon at the picture's size.
// Wine has one DPI for all its monitors and never sends WM_DPICHANGED, so
// the test sends it, as Windows does, to the window itself.
TEST(Win32DialogsTest, AWindowMovedToAnotherDpiIsLaidOutAgain) {
    struct Case {
        const char* name;
        const platform::WindowGeometry* geometry;
    };
    const Case windows[] = {{"finder", &mp3play::kWindow}, {"About", &oprog::kWindow}, {"Credits", &credits::kWindow}};
    NoClicks events;
    Win32Dialogs dialogs({IDI_OPROG, IDI_OPROG});
    for (const Case& w : windows) {
        std::unique_ptr<platform::Dialog> dialog;
        ASSERT_EQ(dialogs.Create(*w.geometry, events, dialog), platform::error::kSuccess);
        HWND window = reinterpret_cast<HWND>(dialog->Handle());
        ASSERT_NE(window, nullptr);
        for (std::size_t i = 0; i < w.geometry->controls.size(); ++i)
            if (w.geometry->controls[i].kind == platform::ControlKind::Picture)
                dialog->SetIcon(i, platform::IconKind::Agent);
        for (int dpi : {144, 192, 120, 96}) {
            SCOPED_TRACE(testing::Message() << w.name << " at " << dpi << " dpi");
            RECT suggested = SuggestedAt(window, dpi, *w.geometry);
            SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

            const platform::DialogPixels layout = platform::LayoutAt(*w.geometry, dpi);
            RECT place{}, client{};
            GetWindowRect(window, &place);
            GetClientRect(window, &client);
            EXPECT_EQ(place.left, suggested.left);
            EXPECT_EQ(place.top, suggested.top);
            EXPECT_EQ(client.right, layout.clientWidth);
            EXPECT_EQ(client.bottom, layout.clientHeight);

            const std::vector<HWND> children = Children(window);
            ASSERT_EQ(children.size(), w.geometry->controls.size());
            for (HWND child : children) {
                const auto index = static_cast<std::size_t>(GetDlgCtrlID(child) - kDialogFirstControlId);
                ASSERT_LT(index, w.geometry->controls.size());
                const platform::ControlGeometry& control = w.geometry->controls[index];
                SCOPED_TRACE(testing::Message() << "control " << index << " " << control.text);
                const platform::PixelRect r = ChildRect(window, child);
                EXPECT_EQ(r, layout.controls[index]) << r.left << ", " << r.top << ", " << r.width << " x " << r.height;
                if (control.kind == platform::ControlKind::Picture) {
                    auto* icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
                    EXPECT_EQ(IconWidth(icon), std::min(r.width, r.height));
                    continue;
                }
                const platform::FontSpec expected = platform::FontAt(control.font, dpi);
                const LOGFONTA font = FontOf(child);
                EXPECT_EQ(font.lfHeight, expected.height);
                EXPECT_EQ(font.lfWeight, expected.weight);
                EXPECT_EQ(std::string(font.lfFaceName), std::string(expected.face));
            }
        }
        dialog->Close();
    }
}
