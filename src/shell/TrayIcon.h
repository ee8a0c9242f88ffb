#pragma once
// The agent's icon in the notification area, for as long as the object
// lives: its construction hooks the main window's procedure and then adds the
// icon; its destruction deletes the icon and then puts the procedure back. In
// between it keeps the icon there: it retries an add that the notification
// area refused, adds the icon again to the shell's new taskbar, and follows
// the size of the icons the notification area shows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Failure.h"
#include "platform/MainWindow.h"
#include "platform/Tray.h"

inline constexpr std::uint32_t TrayCallbackMessage = 2025;
inline constexpr std::uint32_t kTrayIconId = 0;  // the agent has one icon

// When the notification area refuses the icon (the taskbar does not exist
// yet, early in a logon), adding is retried every 2 s for up to 2 minutes.
inline constexpr std::uintptr_t kTrayRetryTimer = 1;
inline constexpr unsigned kTrayRetryMilliseconds = 2000;
inline constexpr int kTrayRetryAttempts = 60;

// Who hears of the mouse on the icon: the callback message's lParam.
class TrayClicks {
public:
    virtual ~TrayClicks() = default;
    // May destroy the icon (the user chose "&Close"); the icon touches
    // nothing of its own after this call.
    virtual void IconMouse(platform::LParam mouseMessage) = 0;
};

// The tooltip field: the text, a NUL, and blanks up to 64 bytes; of a longer
// text the first 63 characters, so that the field always ends in a NUL.
void FillTip(char (&tip)[platform::kTipSize], std::string_view text);

class TrayIcon final : public platform::WindowMessageHandler {
public:
    TrayIcon(platform::TrayPlatform& tray, platform::MainWindow& window, TrayClicks& clicks);
    ~TrayIcon() override;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void SetTip(std::string_view text);
    // NIM_SETFOCUS: the keyboard focus back to the notification area.
    void ReturnFocus();
    // Where the icon stands on the screen; nullopt where the shell cannot tell.
    std::optional<platform::ScreenRect> Rect();

    // The hook's own work for a message; the hook then passes every message
    // on to the window's previous procedure.
    void TrayWindowProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam);
    void OnMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                   platform::LParam lParam) override {
        TrayWindowProc(window, message, wParam, lParam);
    }

private:
    // The main window's procedure replaced for as long as this lives.
    class Hook {
    public:
        // Without the hook the icon's clicks would reach no one: no icon.
        Hook(platform::TrayPlatform& tray, platform::WindowHandle window, platform::WindowMessageHandler& handler)
            : tray_(tray), window_(window) {
            if (const platform::ErrorCode failed = tray_.HookWindow(window_, handler))
                throw platform::Failure(failed, "the main window's messages cannot be received.");
        }
        ~Hook() { tray_.UnhookWindow(window_); }
        Hook(const Hook&) = delete;
        Hook& operator=(const Hook&) = delete;

    private:
        platform::TrayPlatform& tray_;
        platform::WindowHandle window_;
    };

    void AddIcon();  // NIM_ADD; on refusal starts the retry timer
    bool TryAdd();
    void RetryAdd();
    void StopRetrying();
    // Takes the icon at the size the notification area shows now; true
    // when that size changed.
    bool TakeIconOfCurrentSize();

    platform::TrayPlatform& tray_;
    platform::MainWindow& window_;
    TrayClicks& clicks_;
    platform::NotifyIconRecord TrayIconRecord{};
    const std::uint32_t taskbarCreated_;
    bool tipSet_ = false;
    int iconSize_ = 0;       // of the icon in the record, in pixels
    bool retrying_ = false;  // the retry timer runs
    int retriesLeft_ = 0;
    // Last: in place before the icon is added, and taken away after it is
    // deleted, also when the add throws.
    Hook hook_;
};
