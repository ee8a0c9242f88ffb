#pragma once
// Popup menus of user32 (ANSI calls), built afresh for each showing.
#include <windows.h>

#include "platform/PopupMenu.h"

// The popup as a menu of user32: an item of depth d goes into the last
// sub-menu of depth d - 1. The caller destroys it.
HMENU BuildPopupMenu(std::span<const platform::PopupItem> items);

class Win32PopupMenus final : public platform::PopupMenus {
public:
    void BringToForeground(platform::WindowHandle window) override;
    platform::ScreenPoint PointerPosition() override;
    int TrackPopup(platform::WindowHandle owner, std::span<const platform::PopupItem> items,
                   const platform::PopupPlace& place) override;
    void PostNull(platform::WindowHandle window) override;
};
