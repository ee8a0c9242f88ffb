#pragma once
// Popup menus of user32 (ANSI calls), built afresh for each showing.
#include "platform/PopupMenu.h"

class Win32PopupMenus final : public platform::PopupMenus {
public:
    void BringToForeground(platform::WindowHandle window) override;
    int TrackPopup(platform::WindowHandle owner, std::span<const platform::PopupItem> items) override;
    void PostNull(platform::WindowHandle window) override;
};
