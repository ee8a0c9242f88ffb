#include "shell/TrayMenu.h"

#include <algorithm>
#include <cstring>

using platform::NotifyCommand;

void FillTip(char (&tip)[platform::kTipSize], std::string_view text) {
    const std::size_t length = std::min(text.size(), platform::kTipSize - 1);
    std::memset(tip, ' ', platform::kTipSize);
    std::memcpy(tip, text.data(), length);
    tip[length] = '\0';
}

platform::PopupPlace PopupPlaceFor(platform::ScreenPoint pointer, const std::optional<platform::ScreenRect>& icon) {
    const bool known = icon && icon->left < icon->right && icon->top < icon->bottom;
    if (!known) return {pointer, std::nullopt};
    const bool overIcon =
        pointer.x >= icon->left && pointer.x < icon->right && pointer.y >= icon->top && pointer.y < icon->bottom;
    if (overIcon) return {pointer, std::nullopt};
    return {{icon->left + (icon->right - icon->left) / 2, icon->top + (icon->bottom - icon->top) / 2}, icon};
}

void TrayMenu::TrayIconAdd(TrayOwner& window, const Menu& menu, MenuItem popup) {
    TrayOwnerWindow = &window;
    TrayPopupMenu = &menu;
    popupRoot_ = popup;
    taskbarCreated_ = tray_.TaskbarCreatedMessage();
    tray_.HookWindow(window.Handle(), *this);
    installed_ = true;

    TrayIconRecord.uID = kTrayIconId;
    TrayIconRecord.hWnd = static_cast<std::uint32_t>(window.Handle());
    TrayIconRecord.cbSize = sizeof TrayIconRecord;
    TakeIconOfCurrentSize();
    TrayIconRecord.uCallbackMessage = TrayCallbackMessage;
    AddIcon();
}

void TrayMenu::TrayIconSetTip(std::string_view text) {
    FillTip(TrayIconRecord.szTip, text);
    tipSet_ = true;
    TrayIconRecord.uFlags = platform::nif::kTip;
    (void)tray_.NotifyIcon(NotifyCommand::kModify, TrayIconRecord);  // a refused tip leaves the icon as it is
}

void TrayMenu::TrayIconRemove() {
    StopRetrying();
    TrayIconRecord.uFlags = 0;
    (void)tray_.NotifyIcon(NotifyCommand::kDelete, TrayIconRecord);  // an icon already gone is gone
    tray_.UnhookWindow(TrayOwnerWindow->Handle());
    installed_ = false;
}

bool TrayMenu::TryAdd() {
    // A re-added icon gets its tooltip in the same call.
    TrayIconRecord.uFlags = platform::nif::kMessage | platform::nif::kIcon | (tipSet_ ? platform::nif::kTip : 0);
    return tray_.NotifyIcon(NotifyCommand::kAdd, TrayIconRecord);
}

void TrayMenu::AddIcon() {
    if (TryAdd()) {
        StopRetrying();
    } else if (!retrying_) {
        retrying_ = true;
        retriesLeft_ = kTrayRetryAttempts;
        tray_.StartTimer(TrayOwnerWindow->Handle(), kTrayRetryTimer, kTrayRetryMilliseconds);
    }
}

void TrayMenu::RetryAdd() {
    if (!retrying_) return;
    if (TryAdd() || --retriesLeft_ == 0) StopRetrying();
}

void TrayMenu::StopRetrying() {
    if (!retrying_) return;
    retrying_ = false;
    tray_.StopTimer(TrayOwnerWindow->Handle(), kTrayRetryTimer);
}

bool TrayMenu::TakeIconOfCurrentSize() {
    const int size = TrayOwnerWindow->TrayIconSize();
    if (size == iconSize_ && TrayIconRecord.hIcon != 0) return false;
    iconSize_ = size;
    // Without a size, or an image of it, the window's own icon.
    platform::IconHandle icon = size > 0 ? TrayOwnerWindow->IconOfSize(size) : 0;
    if (icon == 0) icon = TrayOwnerWindow->Icon();
    TrayIconRecord.hIcon = static_cast<std::uint32_t>(icon);
    return true;
}

void TrayMenu::ShowPopup() {
    const auto items = TrayPopupMenu->PopupItems(popupRoot_);
    const platform::WindowHandle owner = TrayOwnerWindow->Handle();
    const platform::PopupPlace place = PopupPlaceFor(popups_.PointerPosition(), tray_.IconRect(TrayIconRecord));
    // Foreground first and WM_NULL after: otherwise the popup does not close
    // when the user clicks elsewhere.
    popups_.BringToForeground(owner);
    const int command = popups_.TrackPopup(owner, items, place);
    popups_.PostNull(owner);
    MenuItem item;
    if (Menu::ItemOfCommand(command, item))
        TrayOwnerWindow->MenuCommand(item);
    else
        ReturnFocus();
}

void TrayMenu::ReturnFocus() {
    TrayIconRecord.uFlags = 0;
    // A shell without it leaves the focus where the menu left it.
    (void)tray_.NotifyIcon(NotifyCommand::kSetFocus, TrayIconRecord);
}

void TrayMenu::TrayWindowProc(platform::WindowHandle, std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) {
    if (message == TrayCallbackMessage && lParam == platform::msg::kLButtonUp) {
        if (TrayPopupMenu->Enabled(MenuItem::mnuRunDur)) TrayOwnerWindow->MenuCommand(MenuItem::mnuRunDur);
        return;
    }
    if (message == TrayCallbackMessage && lParam == platform::msg::kRButtonUp) {
        ShowPopup();
        return;
    }
    if (installed_ && message == platform::msg::kTimer && wParam == kTrayRetryTimer) {
        RetryAdd();
        return;
    }
    if (installed_ && taskbarCreated_ != 0 && message == taskbarCreated_) {
        // A new taskbar has no icons; deleting first keeps it at exactly one
        // should the old icon have survived. It may show icons of another
        // size than the old one did.
        TrayIconRecord.uFlags = 0;
        (void)tray_.NotifyIcon(NotifyCommand::kDelete, TrayIconRecord);  // usually refused: the new taskbar is empty
        TakeIconOfCurrentSize();
        AddIcon();
        return;
    }
    // A hidden window hears of no DPI change of its own: a new display
    // setting or a change of scale comes as one of these, after which the
    // notification area may show icons of another size. Until the icon is
    // up, the next attempt to add it takes the new image.
    if (installed_ && (message == platform::msg::kDisplayChange || message == platform::msg::kSettingChange ||
                       message == platform::msg::kDpiChanged)) {
        if (TakeIconOfCurrentSize() && !retrying_) {
            TrayIconRecord.uFlags = platform::nif::kIcon;
            (void)tray_.NotifyIcon(NotifyCommand::kModify, TrayIconRecord);  // an icon already gone comes back with TaskbarCreated
        }
    }
}
