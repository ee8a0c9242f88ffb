#include "platform/win32/Win32Tray.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/win32/Guard.h"
#include "platform/win32/LastError.h"

using platform::NotifyIconRecord;

static_assert(sizeof(NotifyIconRecord) == NOTIFYICONDATAA_V1_SIZE);
static_assert(offsetof(NotifyIconRecord, hWnd) == offsetof(NOTIFYICONDATAA, hWnd));
static_assert(offsetof(NotifyIconRecord, uID) == offsetof(NOTIFYICONDATAA, uID));
static_assert(offsetof(NotifyIconRecord, uFlags) == offsetof(NOTIFYICONDATAA, uFlags));
static_assert(offsetof(NotifyIconRecord, uCallbackMessage) == offsetof(NOTIFYICONDATAA, uCallbackMessage));
static_assert(offsetof(NotifyIconRecord, hIcon) == offsetof(NOTIFYICONDATAA, hIcon));
static_assert(offsetof(NotifyIconRecord, szTip) == offsetof(NOTIFYICONDATAA, szTip));
static_assert(static_cast<DWORD>(platform::NotifyCommand::kAdd) == NIM_ADD);
static_assert(static_cast<DWORD>(platform::NotifyCommand::kModify) == NIM_MODIFY);
static_assert(static_cast<DWORD>(platform::NotifyCommand::kDelete) == NIM_DELETE);
static_assert(static_cast<DWORD>(platform::NotifyCommand::kSetFocus) == NIM_SETFOCUS);
static_assert(platform::nif::kMessage == NIF_MESSAGE && platform::nif::kIcon == NIF_ICON &&
              platform::nif::kTip == NIF_TIP);
static_assert(platform::msg::kLButtonUp == WM_LBUTTONUP && platform::msg::kRButtonUp == WM_RBUTTONUP &&
              platform::msg::kTimer == WM_TIMER);

namespace {

// A refusal of the notification area that sets no last error (E_FAIL).
constexpr platform::ErrorCode kNotifyRefused = 0x80004005;

// The agent hooks one window, so one handler per process is enough; the
// procedure the hook replaced is kept here and nowhere else.
platform::WindowMessageHandler* g_handler = nullptr;
WNDPROC PreviousWindowProc = nullptr;

LRESULT CALLBACK HookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The hook's own work may unhook the window (Close): the procedure to
    // pass the message on to is taken first.
    const WNDPROC previous = PreviousWindowProc;
    if (platform::WindowMessageHandler* handler = g_handler)
        Guarded(message,
                [&] { handler->OnMessage(reinterpret_cast<platform::WindowHandle>(window), message, wParam, lParam); });
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

HWND Hwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }

}  // namespace

platform::ErrorCode Win32Tray::NotifyIcon(platform::NotifyCommand command, const NotifyIconRecord& record) {
    NOTIFYICONDATAA data{};
    std::memcpy(&data, &record, sizeof record);
    SetLastError(ERROR_SUCCESS);
    if (Shell_NotifyIconA(static_cast<DWORD>(command), &data)) return platform::error::kSuccess;
    // A refusal often sets no error of its own.
    return LastErrorOr(kNotifyRefused);
}

platform::ErrorCode Win32Tray::IconRect(const NotifyIconRecord& record, platform::ScreenRect& rect) {
    // Windows 7 and later: looked up, so that the agent still starts on older ones.
    using GetRect = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);
    static const auto getRect = [] {
        HMODULE shell32 = GetModuleHandleA("shell32.dll");
        return shell32 ? reinterpret_cast<GetRect>(
                             reinterpret_cast<void*>(GetProcAddress(shell32, "Shell_NotifyIconGetRect")))
                       : nullptr;
    }();
    if (!getRect) return platform::error::kProcNotFound;
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(record.hWnd));
    icon.uID = record.uID;
    RECT place{};
    const HRESULT result = getRect(&icon, &place);
    if (FAILED(result)) return static_cast<platform::ErrorCode>(result);
    rect = platform::ScreenRect{place.left, place.top, place.right, place.bottom};
    return platform::error::kSuccess;
}

platform::ErrorCode Win32Tray::HookWindow(platform::WindowHandle window, platform::WindowMessageHandler& handler) {
    // The handler is in place before the first message can reach the hook.
    g_handler = &handler;
    SetLastError(ERROR_SUCCESS);
    const LONG previous = SetWindowLongA(Hwnd(window), GWL_WNDPROC, reinterpret_cast<LONG>(&HookProcedure));
    if (previous == 0) {
        g_handler = nullptr;
        return LastErrorOr(ERROR_INVALID_WINDOW_HANDLE);
    }
    PreviousWindowProc = reinterpret_cast<WNDPROC>(previous);
    return platform::error::kSuccess;
}

void Win32Tray::UnhookWindow(platform::WindowHandle window) {
    SetWindowLongA(Hwnd(window), GWL_WNDPROC, reinterpret_cast<LONG>(PreviousWindowProc));
    g_handler = nullptr;
}

std::uint32_t Win32Tray::TaskbarCreatedMessage() {
    const UINT message = RegisterWindowMessageA("TaskbarCreated");
    // An agent run as administrator would not receive the broadcast of a
    // normal Explorer without this (Windows Vista and later only).
    using Filter = BOOL(WINAPI*)(UINT, DWORD);
    if (HMODULE user32 = GetModuleHandleA("user32.dll"))
        if (auto filter =
                reinterpret_cast<Filter>(reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilter"))))
            filter(message, 1 /* MSGFLT_ADD */);
    return message;
}

platform::ErrorCode Win32Tray::StartTimer(platform::WindowHandle window, std::uintptr_t id, unsigned milliseconds) {
    if (SetTimer(Hwnd(window), id, milliseconds, nullptr) != 0) return platform::error::kSuccess;
    return LastErrorOr(ERROR_NOT_ENOUGH_MEMORY);
}

void Win32Tray::StopTimer(platform::WindowHandle window, std::uintptr_t id) { KillTimer(Hwnd(window), id); }
