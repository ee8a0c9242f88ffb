// The message boxes: a watcher thread finds the box that the test's thread
// shows, records what it shows, and presses OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "BoxWatcher.h"
#include "platform/win32/Win32MessageBoxes.h"

namespace {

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
        BoxWatcher watcher;
        ASSERT_TRUE(watcher.Started());
        const std::string text = std::string("Incorrect Format:\n\nHKEY_") + c.what;
        (boxes.*c.show)(text, "DURAgent test");
        const SeenBox& seen = watcher.Wait();
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.title, "DURAgent test");
        EXPECT_EQ(seen.texts, text + "|");
        EXPECT_EQ(seen.hasIcon, c.hasIcon);
        EXPECT_EQ(seen.buttons, 1);
    }
}

}  // namespace
