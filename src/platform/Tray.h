#pragma once
// The taskbar notification area and the replacement of a window's procedure.
// Handles and message parameters are the platform's values, carried as
// integers so that the core never sees a Windows header.
#include <cstddef>
#include <cstdint>

#include "platform/Failure.h"

namespace platform {

using WindowHandle = std::uintptr_t;     // HWND
using IconHandle = std::uintptr_t;       // HICON
using WindowProcedure = std::uintptr_t;  // WNDPROC
using MessageResult = std::intptr_t;     // LRESULT
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

namespace msg {
inline constexpr std::uint32_t kNull = 0x0000;           // WM_NULL
inline constexpr std::uint32_t kSettingChange = 0x001A;  // WM_SETTINGCHANGE
inline constexpr std::uint32_t kDisplayChange = 0x007E;  // WM_DISPLAYCHANGE
inline constexpr std::uint32_t kDpiChanged = 0x02E0;     // WM_DPICHANGED
inline constexpr std::uint32_t kTimer = 0x0113;          // WM_TIMER
inline constexpr std::uint32_t kMouseMove = 0x0200;      // WM_MOUSEMOVE
inline constexpr std::uint32_t kLButtonDown = 0x0201;
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kRButtonDown = 0x0204;
inline constexpr std::uint32_t kRButtonUp = 0x0205;
inline constexpr std::uint32_t kMButtonUp = 0x0208;
}  // namespace msg

// NIM_ADD, NIM_MODIFY, NIM_DELETE, NIM_SETFOCUS.
enum class NotifyCommand : std::uint32_t { kAdd = 0, kModify = 1, kDelete = 2, kSetFocus = 3 };

// A point and a rectangle on the screen, in pixels; the rectangle holds the
// points from left and top up to, not including, right and bottom.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

namespace nif {
inline constexpr std::uint32_t kMessage = 1;  // NIF_MESSAGE
inline constexpr std::uint32_t kIcon = 2;     // NIF_ICON
inline constexpr std::uint32_t kTip = 4;      // NIF_TIP
}  // namespace nif

inline constexpr std::size_t kTipSize = 64;

// NOTIFYICONDATAA in its first layout (NOTIFYICONDATAA_V1_SIZE), which every
// version of the notification area accepts. Handles are 32 bits wide, as on
// 32-bit Windows.
struct NotifyIconRecord {
    std::uint32_t cbSize;
    std::uint32_t hWnd;
    std::uint32_t uID;
    std::uint32_t uFlags;
    std::uint32_t uCallbackMessage;
    std::uint32_t hIcon;
    char szTip[kTipSize];
};
static_assert(sizeof(NotifyIconRecord) == 88, "the first NOTIFYICONDATAA layout has 88 bytes");

// Does a hooked window's own work for each of its messages. The hook catches
// whatever it throws, then passes every message on to the window's previous
// procedure, once, and gives back that procedure's result.
class WindowMessageHandler {
public:
    virtual ~WindowMessageHandler() = default;
    virtual void OnMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) = 0;
};

class TrayPlatform {
public:
    virtual ~TrayPlatform() = default;
    // Shell_NotifyIconA; error::kSuccess when the notification area accepted
    // the call.
    [[nodiscard]] virtual ErrorCode NotifyIcon(NotifyCommand command, const NotifyIconRecord& record) = 0;
    // Where the icon of the record's window and id stands on the screen
    // (Shell_NotifyIconGetRect); error::kProcNotFound on a shell without
    // the call.
    [[nodiscard]] virtual ErrorCode IconRect(const NotifyIconRecord& record, ScreenRect& rect) = 0;
    // Replaces the window's procedure (SetWindowLongA, GWL_WNDPROC) with one
    // that passes every message to `handler` and then to the previous
    // procedure (CallWindowProcA), which the hook keeps.
    [[nodiscard]] virtual ErrorCode HookWindow(WindowHandle window, WindowMessageHandler& handler) = 0;
    // Puts the procedure that HookWindow replaced back as the window's. It
    // gives nothing back: it runs while the agent ends, when nothing could
    // be done about a failure.
    virtual void UnhookWindow(WindowHandle window) = 0;
    // The number of the message that the shell broadcasts when it has
    // (re)created the taskbar ("TaskbarCreated").
    virtual std::uint32_t TaskbarCreatedMessage() = 0;
    // A timer that sends WM_TIMER with `id` to the window every `milliseconds`.
    [[nodiscard]] virtual ErrorCode StartTimer(WindowHandle window, std::uintptr_t id, unsigned milliseconds) = 0;
    // Stopping a timer that does not run changes nothing: no result.
    virtual void StopTimer(WindowHandle window, std::uintptr_t id) = 0;
};

}  // namespace platform
