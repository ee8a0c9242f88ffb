// The dialog windows' title-bar icons under Wine's window manager.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/DialogResources.h"
#include "platform/win32/Win32Dialogs.h"

namespace {

class NoClicks final : public platform::DialogEvents {
public:
    void Clicked(std::size_t) override {}
};

constexpr platform::ControlGeometry kControls[] = {
    {platform::ControlKind::Button, "OK", 120, 120, 1215, 375, 0},
};
constexpr platform::WindowGeometry kWindow = {3000, 1500, true, platform::IconKind::Agent, kControls};

// The width of an icon's image, 0 when the handle is no icon.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

}  // namespace

// Each title-bar icon is the icon's own image of the size Windows asks for,
// not one size shrunk for the other, and a later window's icons still live
// after an earlier window has gone.
TEST(Win32DialogsTest, TitleBarIconsHaveTheirOwnSizesAndLive) {
    NoClicks events;
    Win32Dialogs dialogs({IDI_OPROG, IDI_OPROG});
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto dialog = dialogs.Create(kWindow, events);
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
