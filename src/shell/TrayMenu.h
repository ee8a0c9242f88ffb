#pragma once
// The module TrayMenu: the agent's icon in the notification area, and the
// mouse on that icon turned into the menu's commands.
#include <optional>
#include <string_view>

#include "platform/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Tray.h"
#include "shell/MenuTree.h"
#include "shell/TrayIcon.h"

// Who runs the click handler of a menu item; the handler reports its own failures.
class TrayCommands {
public:
    virtual ~TrayCommands() = default;
    virtual void MenuCommand(MenuItem item) = 0;
};

class TrayMenu final : public TrayClicks {
public:
    // `popup` is the item of `menu` whose sub-items the right button shows;
    // the window, the menu and the commands outlive the module.
    TrayMenu(platform::TrayPlatform& tray, platform::PopupMenus& popups, platform::MainWindow& window, const Menu& menu,
             MenuItem popup, TrayCommands& commands)
        : tray_(tray), popups_(popups), window_(window), TrayPopupMenu(menu), popupRoot_(popup), commands_(commands) {}

    // Hooks the window, then adds the icon.
    void TrayIconAdd();
    // Nothing without an icon.
    void TrayIconSetTip(std::string_view text);
    // Deletes the icon, then puts the window's previous procedure back.
    // Nothing without an icon.
    void TrayIconRemove() { icon_.reset(); }

private:
    void IconMouse(platform::LParam mouseMessage) override;
    void ShowPopup();

    platform::TrayPlatform& tray_;
    platform::PopupMenus& popups_;
    platform::MainWindow& window_;
    const Menu& TrayPopupMenu;
    MenuItem popupRoot_;
    TrayCommands& commands_;
    std::optional<TrayIcon> icon_;  // the icon's one owner
};

// Where the popup opens: at the icon when the pointer is not over it (the
// user came with the keyboard), keeping the icon uncovered; at the pointer
// when it is over the icon, or when the shell cannot tell where the icon is.
platform::PopupPlace PopupPlaceFor(platform::ScreenPoint pointer, const std::optional<platform::ScreenRect>& icon);
