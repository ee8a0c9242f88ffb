#pragma once
// The module TrayMenu: the agent's icon in the notification area and the hook
// on the main window's procedure that turns clicks on the icon into actions.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/PopupMenu.h"
#include "platform/Tray.h"
#include "shell/MenuTree.h"

// The main window as the tray module sees it.
class TrayOwner {
public:
    virtual ~TrayOwner() = default;
    virtual platform::WindowHandle Handle() const = 0;
    virtual platform::IconHandle Icon() const = 0;
    // The size of the icons the notification area shows now, and the
    // agent's icon at a size (see platform::MainWindow).
    virtual int TrayIconSize() const = 0;
    virtual platform::IconHandle IconOfSize(int size) = 0;
    // Runs the click handler of a menu item, which reports its own failures.
    virtual void MenuCommand(MenuItem item) = 0;
};

inline constexpr std::uint32_t TrayCallbackMessage = 2025;
inline constexpr std::uint32_t kTrayIconId = 0;  // the agent has one icon

// When the notification area refuses the icon (the taskbar does not exist
// yet, early in a logon), adding is retried every 2 s for up to 2 minutes.
inline constexpr std::uintptr_t kTrayRetryTimer = 1;
inline constexpr unsigned kTrayRetryMilliseconds = 2000;
inline constexpr int kTrayRetryAttempts = 60;

class TrayMenu final : public platform::WindowMessageHandler {
public:
    TrayMenu(platform::TrayPlatform& tray, platform::PopupMenus& popups) : tray_(tray), popups_(popups) {}

    // Hooks the window, then adds the icon; `popup` is the item whose
    // sub-items the right button shows.
    void TrayIconAdd(TrayOwner& window, const Menu& menu, MenuItem popup);
    void TrayIconSetTip(std::string_view text);
    // Deletes the icon, then puts the window's previous procedure back.
    void TrayIconRemove();

    // The hook's own work for a message; the hook then passes every message
    // on to the window's previous procedure.
    void TrayWindowProc(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam);
    void OnMessage(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                   platform::LParam lParam) override {
        TrayWindowProc(window, message, wParam, lParam);
    }

    const platform::NotifyIconRecord& Record() const { return TrayIconRecord; }

private:
    void AddIcon();  // NIM_ADD; on refusal starts the retry timer
    bool TryAdd();
    void RetryAdd();
    void StopRetrying();
    void ShowPopup();
    void ReturnFocus();  // NIM_SETFOCUS: the keyboard focus back to the notification area
    // Takes the icon at the size the notification area shows now; true
    // when that size changed.
    bool TakeIconOfCurrentSize();

    platform::TrayPlatform& tray_;
    platform::PopupMenus& popups_;

    platform::NotifyIconRecord TrayIconRecord{};
    TrayOwner* TrayOwnerWindow = nullptr;
    const Menu* TrayPopupMenu = nullptr;
    MenuItem popupRoot_ = MenuItem::mnuTray;

    bool installed_ = false;  // between TrayIconAdd and TrayIconRemove
    bool tipSet_ = false;
    int iconSize_ = 0;  // of the icon in the record, in pixels
    std::uint32_t taskbarCreated_ = 0;
    bool retrying_ = false;  // the retry timer runs
    int retriesLeft_ = 0;
};

// Where the popup opens: at the icon when the pointer is not over it (the
// user came with the keyboard), keeping the icon uncovered; at the pointer
// when it is over the icon, or when the shell cannot tell where the icon is.
platform::PopupPlace PopupPlaceFor(platform::ScreenPoint pointer, const std::optional<platform::ScreenRect>& icon);

// The tooltip field: the text, a NUL, and blanks up to 64 bytes; of a longer
// text the first 63 characters, so that the field always ends in a NUL.
void FillTip(char (&tip)[platform::kTipSize], std::string_view text);
