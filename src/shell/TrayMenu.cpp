/*
 * Turns mouse releases on the notification-area icon into menu commands. A left release runs the
 * main-program item, and a right release opens the popup of the tray sub-menu. PopupPlaceFor
 * chooses where that popup opens. TrayMenu keeps the icon in icon_ and hands each chosen item to
 * TrayCommands.
 */
#include "shell/TrayMenu.h"

platform::PopupPlace PopupPlaceFor(platform::ScreenPoint pointer, const std::optional<platform::ScreenRect>& icon) {
    // An empty or inverted rectangle counts as unknown, for example left 10 and right 10.
    const bool known = icon && icon->left < icon->right && icon->top < icon->bottom;
    if (!known) return {pointer, std::nullopt};
    const bool overIcon =
        pointer.x >= icon->left && pointer.x < icon->right && pointer.y >= icon->top && pointer.y < icon->bottom;
    if (overIcon) return {pointer, std::nullopt};
    // The centre uses integer halving: a rectangle of 100..132 by 40..72 gives (116, 56). The
    // rectangle is passed on so that the popup keeps clear of it.
    return {{icon->left + (icon->right - icon->left) / 2, icon->top + (icon->bottom - icon->top) / 2}, icon};
}

void TrayMenu::TrayIconAdd() { icon_.emplace(tray_, window_, *this); }

void TrayMenu::TrayIconSetTip(std::string_view text) {
    if (icon_) icon_->SetTip(text);
}

void TrayMenu::IconMouse(platform::LParam mouseMessage) {
    if (mouseMessage == platform::msg::kLButtonUp) {
        // The enabled state is checked first, so a left click does nothing until the main program
        // has been found.
        if (TrayPopupMenu.Enabled(MenuItem::mnuRunDur)) commands_.MenuCommand(MenuItem::mnuRunDur);
    } else if (mouseMessage == platform::msg::kRButtonUp) {
        ShowPopup();
    }
}

void TrayMenu::ShowPopup() {
    const auto items = TrayPopupMenu.PopupItems(popupRoot_);
    const platform::WindowHandle owner = window_.Handle();
    const platform::PopupPlace place = PopupPlaceFor(popups_.PointerPosition(), icon_ ? icon_->Rect() : std::nullopt);
    // Foreground first and WM_NULL after: otherwise the popup does not close
    // when the user clicks elsewhere.
    popups_.BringToForeground(owner);
    const int command = popups_.TrackPopup(owner, items, place);
    popups_.PostNull(owner);
    MenuItem item;
    // A command number that maps to no item, as when the popup is dismissed, takes the else
    // branch.
    if (Menu::ItemOfCommand(command, item))
        commands_.MenuCommand(item);
    else if (icon_)  // the session may have ended while the popup was open
        icon_->ReturnFocus();
}
