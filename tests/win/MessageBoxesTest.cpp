// The message boxes: a watcher thread finds the box that the test's thread
// shows, records what it shows, and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32MessageBoxes.h"

namespace {

struct SeenBox {
    DWORD ownerThread = 0;
    bool found = false;
    std::string title;
    std::string texts;  // the texts of its static controls, each followed by "|"
    bool hasIcon = false;
    int buttons = 0;
};

BOOL CALLBACK InspectControl(HWND control, LPARAM param) {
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

BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    auto& seen = *reinterpret_cast<SeenBox*>(param);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    seen.title = title;
    EnumChildWindows(window, InspectControl, param);
    seen.found = true;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
}

DWORD WINAPI WatchForBox(void* param) {
    auto& seen = *static_cast<SeenBox*>(param);
    for (DWORD start = GetTickCount(); !seen.found && GetTickCount() - start < 30000; Sleep(20))
        EnumThreadWindows(seen.ownerThread, FindBox, reinterpret_cast<LPARAM>(&seen));
    return 0;
}

TEST(Win32MessageBoxesTest, BoxesShowTextAndTitleWithOneButtonAndReturnOnOk) {
    struct Case {
        const char* what;
        void (Win32MessageBoxes::*show)(const std::string&, const std::string&);
        bool hasIcon;
    };
    const Case cases[] = {
        {"message", &Win32MessageBoxes::ShowMessage, false},
        {"error", &Win32MessageBoxes::ShowError, true},
    };
    Win32MessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeenBox seen;
        seen.ownerThread = GetCurrentThreadId();
        HANDLE watcher = CreateThread(nullptr, 0, WatchForBox, &seen, 0, nullptr);
        ASSERT_NE(watcher, nullptr);
        const std::string text = std::string("Incorrect Format:\n\nHKEY_") + c.what;
        (boxes.*c.show)(text, "DURAgent test");
        WaitForSingleObject(watcher, INFINITE);
        CloseHandle(watcher);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.title, "DURAgent test");
        EXPECT_EQ(seen.texts, text + "|");
        EXPECT_EQ(seen.hasIcon, c.hasIcon);
        EXPECT_EQ(seen.buttons, 1);
    }
}

}  // namespace
