#include "shell/TrayIcon.h"

#include <algorithm>
#include <cstring>

using platform::NotifyCommand;

void FillTip(char (&tip)[platform::kTipSize], std::string_view text) {
    const std::size_t length = std::min(text.size(), platform::kTipSize - 1);
    std::memset(tip, ' ', platform::kTipSize);
    std::memcpy(tip, text.data(), length);
    tip[length] = '\0';
}

TrayIcon::TrayIcon(platform::TrayPlatform& tray, platform::MainWindow& window, TrayClicks& clicks)
    : tray_(tray), window_(window), clicks_(clicks), taskbarCreated_(tray.TaskbarCreatedMessage()),
      hook_(tray, window.Handle(), *this) {
    TrayIconRecord.uID = kTrayIconId;
    TrayIconRecord.hWnd = static_cast<std::uint32_t>(window_.Handle());
    TrayIconRecord.cbSize = sizeof TrayIconRecord;
    TakeIconOfCurrentSize();
    TrayIconRecord.uCallbackMessage = TrayCallbackMessage;
    AddIcon();
}

TrayIcon::~TrayIcon() {
    StopRetrying();
    TrayIconRecord.uFlags = 0;
    (void)tray_.NotifyIcon(NotifyCommand::kDelete, TrayIconRecord);  // an icon already gone is gone
}  // then hook_ puts the window's procedure back

void TrayIcon::SetTip(std::string_view text) {
    FillTip(TrayIconRecord.szTip, text);
    tipSet_ = true;
    TrayIconRecord.uFlags = platform::nif::kTip;
    (void)tray_.NotifyIcon(NotifyCommand::kModify, TrayIconRecord);  // a refused tip leaves the icon as it is
}

void TrayIcon::ReturnFocus() {
    TrayIconRecord.uFlags = 0;
    // A shell without it leaves the focus where the menu left it.
    (void)tray_.NotifyIcon(NotifyCommand::kSetFocus, TrayIconRecord);
}

std::optional<platform::ScreenRect> TrayIcon::Rect() {
    platform::ScreenRect rect;
    if (tray_.IconRect(TrayIconRecord, rect) != platform::error::kSuccess) return std::nullopt;
    return rect;
}

bool TrayIcon::TryAdd() {
    // A re-added icon gets its tooltip in the same call.
    TrayIconRecord.uFlags = platform::nif::kMessage | platform::nif::kIcon | (tipSet_ ? platform::nif::kTip : 0);
    return tray_.NotifyIcon(NotifyCommand::kAdd, TrayIconRecord) == platform::error::kSuccess;
}

void TrayIcon::AddIcon() {
    if (TryAdd()) {
        StopRetrying();
    } else if (!retrying_) {
        retriesLeft_ = kTrayRetryAttempts;
        // Without a timer the icon still comes with the next TaskbarCreated,
        // and the next refusal tries the timer again.
        retrying_ =
            tray_.StartTimer(window_.Handle(), kTrayRetryTimer, kTrayRetryMilliseconds) == platform::error::kSuccess;
    }
}

void TrayIcon::RetryAdd() {
    if (!retrying_) return;
    if (TryAdd() || --retriesLeft_ == 0) StopRetrying();
}

void TrayIcon::StopRetrying() {
    if (!retrying_) return;
    retrying_ = false;
    tray_.StopTimer(window_.Handle(), kTrayRetryTimer);
}

bool TrayIcon::TakeIconOfCurrentSize() {
    const int size = window_.TrayIconSize();
    if (size == iconSize_ && TrayIconRecord.hIcon != 0) return false;
    iconSize_ = size;
    // Without a size, or an image of it, the window's own icon.
    platform::IconHandle icon = size > 0 ? window_.IconOfSize(size) : 0;
    if (icon == 0) icon = window_.Icon();
    TrayIconRecord.hIcon = static_cast<std::uint32_t>(icon);
    return true;
}

void TrayIcon::TrayWindowProc(platform::WindowHandle, std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) {
    if (message == TrayCallbackMessage) {
        clicks_.IconMouse(lParam);  // may end this object's life: nothing of it is touched afterwards
        return;
    }
    if (message == platform::msg::kTimer && wParam == kTrayRetryTimer) {
        RetryAdd();
        return;
    }
    if (taskbarCreated_ != 0 && message == taskbarCreated_) {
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
    if (message == platform::msg::kDisplayChange || message == platform::msg::kSettingChange ||
        message == platform::msg::kDpiChanged) {
        if (TakeIconOfCurrentSize() && !retrying_) {
            TrayIconRecord.uFlags = platform::nif::kIcon;
            (void)tray_.NotifyIcon(NotifyCommand::kModify,
                                   TrayIconRecord);  // an icon already gone comes back with TaskbarCreated
        }
    }
}
