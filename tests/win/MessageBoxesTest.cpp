// The message boxes: a watcher thread finds the box that the test's thread
// shows, records what it shows, and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "BoxWatcher.h"
#include "platform/win32/Win32MessageBoxes.h"

namespace {

TEST(Win32MessageBoxesTest, BoxesShowTextAndTitleWithOneButtonAndReturnOnOk) {
    // A window of the test's own, as a dialog owns its boxes.
    HWND window = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* what;
        void (Win32MessageBoxes::*show)(const std::string&, const std::string&, platform::WindowHandle);
        HWND owner;
        bool hasIcon;
    };
    const Case cases[] = {
        {"message", &Win32MessageBoxes::ShowMessage, nullptr, false},
        {"error", &Win32MessageBoxes::ShowError, nullptr, true},
        {"owned message", &Win32MessageBoxes::ShowMessage, window, false},
        {"owned error", &Win32MessageBoxes::ShowError, window, true},
    };
    Win32MessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWatcher watcher;
        ASSERT_TRUE(watcher.Started());
        const std::string text = std::string("Incorrect Format:\n\nHKEY_") + c.what;
        (boxes.*c.show)(text, "DURAgent test", reinterpret_cast<platform::WindowHandle>(c.owner));
        const SeenBox& seen = watcher.Wait();
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.title, "DURAgent test");
        EXPECT_EQ(seen.texts, text + "|");
        EXPECT_EQ(seen.hasIcon, c.hasIcon);
        EXPECT_EQ(seen.buttons, 1);
        if (c.owner) {
            EXPECT_EQ(seen.owner, c.owner);
            EXPECT_FALSE(seen.ownerEnabled);  // disabled while the box waits
            EXPECT_TRUE(IsWindowEnabled(c.owner));
        }
    }
    DestroyWindow(window);
}

}  // namespace
