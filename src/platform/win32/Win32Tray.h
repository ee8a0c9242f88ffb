/*
 * Implements platform::TrayPlatform for Windows; every member overrides that interface, so the
 * agent reaches tray icons, window hooks and timers only through it.
 */
#pragma once
// The notification area (shell32) and the window hook (user32), ANSI calls.
#include "platform/Tray.h"

class Win32Tray final : public platform::TrayPlatform {
public:
    platform::ErrorCode NotifyIcon(platform::NotifyCommand command, const platform::NotifyIconRecord& record) override;
    platform::ErrorCode IconRect(const platform::NotifyIconRecord& record, platform::ScreenRect& rect) override;
    platform::ErrorCode HookWindow(platform::WindowHandle window, platform::WindowMessageHandler& handler) override;
    void UnhookWindow(platform::WindowHandle window) override;
    std::uint32_t TaskbarCreatedMessage() override;
    // StopTimer names a timer by window and id together, as StartTimer set it.
    platform::ErrorCode StartTimer(platform::WindowHandle window, std::uintptr_t id, unsigned milliseconds) override;
    void StopTimer(platform::WindowHandle window, std::uintptr_t id) override;
};
