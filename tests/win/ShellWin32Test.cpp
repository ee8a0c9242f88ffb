// The main window's Windows side under Wine: the hidden window, the window
// hook and its timer, and the popup menu built from the menu table.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "BoxWatcher.h"
#include "IconWidth.h"
#include "platform/Failure.h"
#include "platform/FailureMessage.h"
#include "platform/win32/DialogResources.h"
#include "platform/win32/Guard.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32PopupMenu.h"
#include "platform/win32/Win32Tray.h"
#include "shell/MenuTree.h"

namespace {

constexpr UINT kProbeMessage = WM_APP + 5;

// The boxes the guard shows failures through, registered as the program
// registers its own.
struct ProgramBoxes {
    Win32MessageBoxes boxes;
    FailureBoxes registered{boxes};
};

HWND Hwnd(const Win32MainWindow& window) { return reinterpret_cast<HWND>(window.Handle()); }

std::string WindowText(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Dispatches the thread's messages until `done` or 5 seconds have passed.
template <class Done>
bool PumpUntil(Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 5000) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

// Destroying the last agent window posts WM_QUIT, which would end the next
// message box or loop of this test program at once: each test takes it away.
class ShellWin32 : public testing::Test {
protected:
    void TearDown() override {
        window.SetEvents(nullptr);
        window.Destroy();
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    Win32MainWindow window;
};

struct CloseRecorder : platform::MainWindowEvents {
    int closes = 0;
    void CloseRequested() override { ++closes; }
};

TEST_F(ShellWin32, MainWindowIsAHiddenToolWindowCalledForm1OfTheGivenSize) {
    ASSERT_EQ(window.Create(GetModuleHandleA(nullptr), 1), 0u);
    HWND handle = Hwnd(window);
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(WindowText(handle), "Form1");
    EXPECT_TRUE(GetWindowLongA(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, MulDiv(1560, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(45, dpi, 1440));
    RECT place{};
    GetWindowRect(handle, &place);
    EXPECT_EQ(place.left, MulDiv(-735, dpi, 1440));
    EXPECT_EQ(place.top, MulDiv(-1065, dpi, 1440));

    window.Destroy();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.Handle(), 0u);
}

// The window class stays registered after a window object is gone; the
// icons are each window's own, so a later window never shows freed ones.
TEST_F(ShellWin32, EveryMainWindowShowsIconsThatLive) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Win32MainWindow own;
        // The About window's icon: the one this test program holds.
        ASSERT_EQ(own.Create(GetModuleHandleA(nullptr), IDI_OPROG), 0u);
        HWND handle = Hwnd(own);
        EXPECT_EQ(GetClassLongPtrA(handle, GCLP_HICON), 0);
        EXPECT_EQ(GetClassLongPtrA(handle, GCLP_HICONSM), 0);
        for (const WPARAM kind : {ICON_SMALL, ICON_BIG}) {
            auto* icon = reinterpret_cast<HICON>(SendMessageA(handle, WM_GETICON, kind, 0));
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info)) << kind;
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(handle, WM_GETICON, ICON_SMALL, 0)),
                  reinterpret_cast<HICON>(own.Icon()));
        own.Destroy();
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
}

// The tray takes the agent's icon at the size the notification area shows:
// the window's own small icon at that size, else an image loaded at the size
// asked for, once, that lives as long as the window object.
TEST_F(ShellWin32, TheIconComesInTheSizesTheNotificationAreaAsksFor) {
    ASSERT_EQ(window.Create(GetModuleHandleA(nullptr), IDI_OPROG), 0u);
    // Wine has one DPI for every monitor, the system's.
    EXPECT_EQ(window.TrayIconSize(), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(window.IconOfSize(GetSystemMetrics(SM_CXSMICON)), window.Icon());
    for (int size : {20, 24, 32}) {
        SCOPED_TRACE(size);
        const platform::IconHandle icon = window.IconOfSize(size);
        EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(icon)), size);
        EXPECT_NE(icon, window.Icon());
        EXPECT_EQ(window.IconOfSize(size), icon);  // kept, not loaded again
    }
}

TEST_F(ShellWin32, MainWindowCloseAndTheEndOfTheSessionGoToTheOwner) {
    ASSERT_EQ(window.Create(GetModuleHandleA(nullptr), 1), 0u);
    CloseRecorder events;
    window.SetEvents(&events);
    SendMessageA(Hwnd(window), WM_CLOSE, 0, 0);
    SendMessageA(Hwnd(window), WM_ENDSESSION, FALSE, 0);  // the session goes on
    SendMessageA(Hwnd(window), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(events.closes, 2);
    EXPECT_TRUE(IsWindow(Hwnd(window)));  // the owner decides when to destroy it

    // Without an owner, WM_CLOSE destroys the window.
    window.SetEvents(nullptr);
    HWND handle = Hwnd(window);
    SendMessageA(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}

class Recorder : public platform::WindowMessageHandler {
public:
    std::vector<std::pair<UINT, WPARAM>> seen;
    bool throwing = false;

    void OnMessage(platform::WindowHandle, std::uint32_t message, platform::WParam wParam, platform::LParam) override {
        if (message == kProbeMessage || message == WM_TIMER) {
            seen.emplace_back(message, wParam);
            if (throwing) throw 42;
        }
    }
};

// A window whose own procedure counts the probe messages that reach it.
int g_probesReached = 0;
LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProbeMessage) {
        ++g_probesReached;
        return 1234;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ShellWin32, TrayHookSeesTheWindowsMessagesUntilItIsRemoved) {
    ASSERT_EQ(window.Create(GetModuleHandleA(nullptr), 1), 0u);
    HWND handle = Hwnd(window);
    Win32Tray tray;
    Recorder recorder;
    const auto ownProcedure = static_cast<platform::WindowProcedure>(GetWindowLongA(handle, GWL_WNDPROC));

    ASSERT_EQ(tray.HookWindow(window.Handle(), recorder), platform::error::kSuccess);
    EXPECT_NE(static_cast<platform::WindowProcedure>(GetWindowLongA(handle, GWL_WNDPROC)), ownProcedure);
    SendMessageA(handle, kProbeMessage, 9, 0);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].second, 9u);

    // Every message goes on to the window's own procedure after the hook.
    SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Renamed"));
    EXPECT_EQ(WindowText(handle), "Renamed");

    tray.UnhookWindow(window.Handle());
    EXPECT_EQ(static_cast<platform::WindowProcedure>(GetWindowLongA(handle, GWL_WNDPROC)), ownProcedure);
    SendMessageA(handle, kProbeMessage, 0, 0);
    EXPECT_EQ(recorder.seen.size(), 1u);  // unhooked: not seen any more
}

TEST(ShellWin32Tray, AFailingHookIsReportedAndTheMessageStillReachesTheWindowOnce) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DURAgentCountingTest";
    RegisterClassA(&windowClass);
    HWND handle = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(handle, nullptr);
    const auto window = reinterpret_cast<platform::WindowHandle>(handle);
    Win32Tray tray;
    Recorder recorder;
    ASSERT_EQ(tray.HookWindow(window, recorder), platform::error::kSuccess);
    g_probesReached = 0;

    // The window's own result comes back, whether the hook's work fails or not.
    EXPECT_EQ(SendMessageA(handle, kProbeMessage, 0, 0), 1234);
    EXPECT_EQ(g_probesReached, 1);

    recorder.throwing = true;
    ProgramBoxes programBoxes;
    BoxWatcher watcher;
    ASSERT_TRUE(watcher.Started());
    EXPECT_EQ(SendMessageA(handle, kProbeMessage, 0, 0), 1234);
    EXPECT_EQ(g_probesReached, 2);
    EXPECT_EQ(recorder.seen.size(), 2u);
    const SeenBox& seen = watcher.Wait();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title, "DURAgent");
    EXPECT_EQ(seen.texts, "Error 1359: an unexpected failure|");

    recorder.throwing = false;
    tray.UnhookWindow(window);
    DestroyWindow(handle);
}

// A failure kept while the last window goes is shown once its quit is
// already posted: the box must wait for its OK all the same, and the quit
// must still come afterwards.
TEST(ShellWin32Guard, AKeptFailureWaitsForItsOkEvenWithTheQuitPosted) {
    ProgramBoxes programBoxes;
    Guarded(WM_DESTROY, [] { throw platform::Failure(5, "the kept failure"); });
    PostQuitMessage(7);
    {
        BoxWatcher watcher;
        ASSERT_TRUE(watcher.Started());
        ShowKeptFailures();
        const SeenBox& seen = watcher.Wait();
        EXPECT_TRUE(seen.found);
        EXPECT_NE(seen.texts.find("the kept failure"), std::string::npos) << seen.texts;
    }
    MSG message{};
    bool quit = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) continue;
        quit = true;
        EXPECT_EQ(message.wParam, 7u);
    }
    EXPECT_TRUE(quit);
}

TEST_F(ShellWin32, TrayTimerTicksReachTheHookUntilStopped) {
    ASSERT_EQ(window.Create(GetModuleHandleA(nullptr), 1), 0u);
    Win32Tray tray;
    Recorder recorder;
    ASSERT_EQ(tray.HookWindow(window.Handle(), recorder), platform::error::kSuccess);

    ASSERT_EQ(tray.StartTimer(window.Handle(), 7, 20), platform::error::kSuccess);
    EXPECT_TRUE(PumpUntil([&] { return recorder.seen.size() >= 2; }));
    tray.StopTimer(window.Handle(), 7);
    for (const auto& [message, id] : recorder.seen) {
        EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(id, 7u);
    }
    EXPECT_FALSE(KillTimer(Hwnd(window), 7));  // already stopped
    tray.UnhookWindow(window.Handle());
}

// A window that is gone can be neither hooked nor timed: each call says so,
// and the hook keeps no handler that a later message could reach.
TEST(ShellWin32Tray, AWindowThatIsGoneIsReportedByHookAndTimer) {
    HWND handle = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(DestroyWindow(handle));
    const auto gone = reinterpret_cast<platform::WindowHandle>(handle);
    Win32Tray tray;
    Recorder recorder;
    // Windows says ERROR_INVALID_WINDOW_HANDLE; Wine says access denied and
    // invalid handle. Either way not success.
    EXPECT_NE(tray.HookWindow(gone, recorder), platform::error::kSuccess);
    EXPECT_NE(tray.StartTimer(gone, 7, 20), platform::error::kSuccess);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST(ShellWin32Tray, TaskbarCreatedIsTheShellsRegisteredMessage) {
    Win32Tray tray;
    const std::uint32_t message = tray.TaskbarCreatedMessage();
    EXPECT_GE(message, 0xC000u);
    EXPECT_EQ(message, RegisterWindowMessageA("TaskbarCreated"));
}

TEST(ShellWin32PopupMenu, BuildsTheTrayMenuWithItsStates) {
    Menu menu;
    menu.SetChecked(MenuItem::mnuOnStartup, true);
    const auto items = menu.PopupItems(MenuItem::mnuTray);
    HMENU popup = BuildPopupMenu(items);
    ASSERT_NE(popup, nullptr);

    struct Row {
        const char* caption;  // nullptr: separator
        int subItems;         // -1: a command
        bool grey;
    };
    const Row rows[] = {
        {"Functions", 1, false},   {"About", 2, false},  {"Settings", 1, false}, {nullptr, -1, false},
        {"Run WEX&dur", -1, true}, {nullptr, -1, false}, {"&Close", -1, false},
    };
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        const UINT state = GetMenuState(popup, i, MF_BYPOSITION);
        if (!rows[i].caption) {
            EXPECT_TRUE(state & MF_SEPARATOR);
            continue;
        }
        char text[64] = {};
        GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, rows[i].caption);
        EXPECT_EQ((state & MF_GRAYED) != 0, rows[i].grey);
        HMENU sub = GetSubMenu(popup, i);
        EXPECT_EQ(sub != nullptr, rows[i].subItems >= 0);
        if (sub) {
            EXPECT_EQ(GetMenuItemCount(sub), rows[i].subItems);
        }
    }
    EXPECT_EQ(GetMenuItemID(popup, 6), static_cast<UINT>(Menu::CommandOf(MenuItem::mnuTrayClose)));

    HMENU settings = GetSubMenu(popup, 2);
    EXPECT_EQ(GetMenuItemID(settings, 0), static_cast<UINT>(Menu::CommandOf(MenuItem::mnuOnStartup)));
    EXPECT_TRUE(GetMenuState(settings, 0, MF_BYPOSITION) & MF_CHECKED);
    HMENU about = GetSubMenu(popup, 1);
    EXPECT_EQ(GetMenuItemID(about, 1), static_cast<UINT>(Menu::CommandOf(MenuItem::mnuInfo)));
    EXPECT_FALSE(GetMenuState(about, 1, MF_BYPOSITION) & MF_CHECKED);
    DestroyMenu(popup);
}

}  // namespace
