#pragma once
// Watches the test's own thread for a message box, records what it shows and
// presses OK, so that a test can run code that shows a box.
#include <windows.h>

#include <string>

struct SeenBox {
    DWORD ownerThread = 0;
    bool found = false;
    HWND owner = nullptr;       // the box's owner window
    bool ownerEnabled = false;  // while the box waits
    std::string title;
    std::string texts;  // the texts of its static controls, each followed by "|"
    bool hasIcon = false;
    int buttons = 0;
};

inline BOOL CALLBACK InspectControl(HWND control, LPARAM param) {
    auto& seen = *reinterpret_cast<SeenBox*>(param);
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(className, "Button") == 0 && (style & WS_VISIBLE)) ++seen.buttons;
    if (lstrcmpiA(className, "Static") != 0) return TRUE;
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if ((style & WS_VISIBLE) && SendMessageA(control, STM_GETICON, 0, 0)) seen.hasIcon = true;
    } else {
        char text[256] = {};
        GetWindowTextA(control, text, sizeof text);
        if (text[0]) seen.texts += std::string(text) + "|";
    }
    return TRUE;
}

inline BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    auto& seen = *reinterpret_cast<SeenBox*>(param);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    seen.title = title;
    seen.owner = GetWindow(window, GW_OWNER);
    seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
    EnumChildWindows(window, InspectControl, param);
    seen.found = true;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
}

inline DWORD WINAPI WatchForBox(void* param) {
    auto& seen = *static_cast<SeenBox*>(param);
    for (DWORD start = GetTickCount(); !seen.found && GetTickCount() - start < 30000; Sleep(20))
        EnumThreadWindows(seen.ownerThread, FindBox, reinterpret_cast<LPARAM>(&seen));
    return 0;
}

// Starts watching the calling thread's boxes; Wait() after the box's call.
class BoxWatcher {
public:
    BoxWatcher() {
        seen_.ownerThread = GetCurrentThreadId();
        thread_ = CreateThread(nullptr, 0, WatchForBox, &seen_, 0, nullptr);
    }
    ~BoxWatcher() { Wait(); }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    bool Started() const { return thread_ != nullptr; }
    // Waits (at most 30 s) for the watcher; what it saw.
    const SeenBox& Wait() {
        if (thread_) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return seen_;
    }

private:
    SeenBox seen_;
    HANDLE thread_ = nullptr;
};
