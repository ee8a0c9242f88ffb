// The tray menu's commands, chosen from the popup or by a left-button release.
#include <gtest/gtest.h>

#include "FakeShellWorld.h"
#include "bad_input_cases.h"
#include "settings/SettingsFile.h"
#include "settings/Text.h"

namespace {

using World = FakeShellWorld;

// The settings lines a fresh install writes for the world's folder. Index 15 holds the StartUp
// line.
std::vector<std::string> DefaultLines() { return DefaultSettingsLines(World::kFolder); }

// Replaces only the 16th line, the StartUp line, so a whole expected file can be compared after a
// toggle.
std::vector<std::string> WithStartUp(const char* line) {
    auto lines = DefaultLines();
    lines[15] = line;
    return lines;
}

// An agent started from the default settings with the main program present in the folder, so Run
// is enabled. A false Start records a failure but does not stop the test.
struct Running : World {
    Running() {
        fs.files[kIni] = Text(DefaultLines());
        fs.files["C:\\DUR\\WEXdur.exe"] = "MZ";
        EXPECT_TRUE(Start());
    }
    // True only while the agent keeps exactly one tray icon, its window still runs through the
    // hook procedure, and the window is not destroyed. A failed command must leave all three.
    bool StillRunning() const {
        return trayPlatform.icons.size() == 1 && trayPlatform.procedure == FakeTrayPlatform::kHookProcedure &&
               window.destroyed == 0;
    }
};

// Each choice flips StartUp between 0 and 1 in the file and sets the check mark to match, without
// any message box.
TEST(ShellCommands, LaunchOnStartupTogglesLine16AndTheCheckMark) {
    Running w;
    w.Choose("Launch on Startup");
    EXPECT_EQ(w.fs.files.at(World::kIni), World::Text(WithStartUp("StartUp = 1")));
    EXPECT_TRUE(w.Checked(MenuItem::mnuOnStartup));

    w.Choose("Launch on Startup");
    EXPECT_EQ(w.fs.files.at(World::kIni), World::Text(WithStartUp("StartUp = 0")));
    EXPECT_FALSE(w.Checked(MenuItem::mnuOnStartup));
    EXPECT_TRUE(w.boxes.shown.empty());
    EXPECT_TRUE(w.registryApi.keys.at(World::kRunKey).size() == 1);  // the registration stays
}

// Lines with longer keys ("StartUpDelay") are other keys, for the rewrite as
// for the reader: after every toggle the check mark is what a fresh read of
// the file gives.
TEST(ShellCommands, AfterEachToggleTheCheckMarkIsWhatAFreshReadGives) {
    // Appends the extra lines after the defaults, so they sit below the StartUp line at index 15.
    const auto withLines = [](std::initializer_list<const char*> extra) {
        auto lines = DefaultLines();
        lines.insert(lines.end(), extra.begin(), extra.end());
        return lines;
    };
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"a longer key below StartUp", withLines({"StartUpDelay = 5"})},
        {"a longer key holding 0 below StartUp", withLines({"StartUpDelay = 0", "StartUp_ = 0"})},
        {"StartUp=0 without blanks below a longer key", withLines({"StartUps = 1", "StartUp=0"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.fs.files[World::kIni] = World::Text(c.lines);
        ASSERT_TRUE(w.Start());
        // Before each of three choices, the mark is compared with a fresh SettingsFile read. This
        // covers both values and a return to the first one.
        for (int toggle = 0; toggle < 3; ++toggle) {
            EXPECT_EQ(SettingsFile(w.fs, World::kFolder).Read().startUp, w.Checked(MenuItem::mnuOnStartup));
            w.Choose("Launch on Startup");
            EXPECT_TRUE(w.boxes.shown.empty());
        }
        // The longer keys' lines are as they were.
        const auto now = bad_input::SplitLines(w.fs.files.at(World::kIni));
        ASSERT_EQ(now.size(), c.lines.size());
        // Index 16 onward holds the extra lines. A line starting "StartUp=" is the StartUp key
        // itself, not a longer key, so the toggle may rewrite it and it is skipped.
        for (std::size_t i = 16; i < now.size(); ++i) {
            if (!c.lines[i].starts_with("StartUp=")) {
                EXPECT_EQ(now[i], c.lines[i]);
            }
        }
    }
}

// Every case spoils the file after a good start, from both check states. The choice must then
// leave the mark and every file byte unchanged. It must show one error box that starts with "Error
// <number>: " and names the settings path, and the agent must keep running.
TEST(ShellCommands, FailedSettingsRewriteIsShownAndChangesNothing) {
    struct Case {
        const char* name;
        void (*spoil)(World&);
        platform::ErrorCode number;
    };
    const Case cases[] = {
        {"settings file locked by another program", [](World& w) { w.fs.locked.insert(World::kIni); },
         platform::error::kSharingViolation},
        {"settings file read-only", [](World& w) { w.fs.readOnly.insert(World::kIni); },
         platform::error::kAccessDenied},
        {"settings file without its StartUp line",
         [](World& w) {
             // Dropping the last default line removes the StartUp line, so the rewrite finds no
             // key to change.
             auto lines = DefaultLines();
             lines.pop_back();
             w.fs.files[World::kIni] = World::Text(lines);
         },
         platform::error::kNotFound},
        {"settings file emptied while the agent runs", [](World& w) { w.fs.files[World::kIni].clear(); },
         platform::error::kHandleEof},
        {"settings file removed", [](World& w) { w.fs.files.erase(World::kIni); }, platform::error::kFileNotFound},
    };
    for (const auto& c : cases) {
        // With checkedBefore true, the first toggle sets StartUp = 1 before the spoiling, so the
        // failed choice must keep the mark checked rather than fall back to unchecked.
        for (bool checkedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (checkedBefore ? ", checked" : ", unchecked"));
            Running w;
            if (checkedBefore) w.Choose("Launch on Startup");
            c.spoil(w);
            // A copy of the whole fake file map. Comparing it afterwards shows that nothing was
            // written, created or removed.
            const auto filesBefore = w.fs.files;

            w.Choose("Launch on Startup");

            EXPECT_EQ(w.Checked(MenuItem::mnuOnStartup), checkedBefore);
            EXPECT_EQ(w.fs.files, filesBefore);
            ASSERT_EQ(w.boxes.shown.size(), 1u);
            const auto& shown = w.boxes.shown[0];
            EXPECT_TRUE(shown.error);
            // rfind from position 0 matches only a prefix, so the text must begin with the error
            // number.
            EXPECT_EQ(shown.text.rfind("Error " + std::to_string(c.number) + ": ", 0), 0u) << shown.text;
            EXPECT_NE(shown.text.find(World::kIni), std::string::npos) << shown.text;
            EXPECT_TRUE(w.StillRunning());

            // The agent goes on answering the tray.
            w.Choose("Run WEX&dur");
            EXPECT_EQ(w.process.started.size(), 1u);
        }
    }
}

// The folder is given with and without a trailing backslash. The expected path is the folder, one
// backslash and wexdur.exe, and the working folder is the folder exactly as given.
TEST(ShellCommands, RunWexdurStartsTheMainProgramInTheProgramFolderFromMenuAndLeftRelease) {
    // The working folder is the program folder, not the agent's own working
    // folder (System32 at logon).
    const struct {
        const char* folder;
        FakeProcess::Start start;
    } cases[] = {
        {"C:\\DUR", {"C:\\DUR\\wexdur.exe", "C:\\DUR", 1}},
        {"C:\\", {"C:\\wexdur.exe", "C:\\", 1}},
        {"\\\\server\\share\\WEX dur", {"\\\\server\\share\\WEX dur\\wexdur.exe", "\\\\server\\share\\WEX dur", 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        World w(c.folder);
        // The main program must exist when the agent starts, otherwise Run stays disabled and
        // nothing starts (see MainProgramMissingAtStartCannotBeStarted).
        w.fs.files[AddBackslash(c.folder, {}) + "WEXdur.exe"] = "MZ";
        ASSERT_TRUE(w.Start());
        w.Choose("Run WEX&dur");
        // A left-button release arrives as the tray callback message, with the mouse message in
        // the last parameter. It runs the same start as the menu item.
        w.Send(TrayCallbackMessage, 0, platform::msg::kLButtonUp);
        // Two identical starts are expected: one from the menu and one from the release.
        EXPECT_EQ(w.process.started, std::vector<FakeProcess::Start>(2, c.start));
        EXPECT_TRUE(w.boxes.shown.empty());
    }
}

TEST(ShellCommands, StartedMainProgramMayComeToTheForeground) {
    Running w;
    w.Choose("Run WEX&dur");
    w.Send(TrayCallbackMessage, 0, platform::msg::kLButtonUp);
    // Each start lets its own process, and only that one, take the foreground.
    EXPECT_EQ(w.process.log,
              (std::vector<std::string>{"start 8000", "foreground 8000", "start 8001", "foreground 8001"}));
}

// A plain World with no main program in its folder. Both the menu choice and the left release
// start nothing and show no box.
TEST(ShellCommands, MainProgramMissingAtStartCannotBeStarted) {
    World w;
    ASSERT_TRUE(w.Start());
    w.Choose("Run WEX&dur");
    w.Send(TrayCallbackMessage, 0, platform::msg::kLButtonUp);
    EXPECT_TRUE(w.process.started.empty());
    EXPECT_TRUE(w.boxes.shown.empty());
}

TEST(ShellCommands, MainProgramRemovedAfterStartIsReported) {
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "menu" : "left release");
        Running w;
        // The file existed at start, so Run is enabled, but the start itself now fails. The box
        // must begin with "Error 2: " and name the full path, and Run stays enabled.
        w.process.startResult = platform::error::kFileNotFound;
        if (fromMenu)
            w.Choose("Run WEX&dur");
        else
            w.Send(TrayCallbackMessage, 0, platform::msg::kLButtonUp);

        ASSERT_EQ(w.boxes.shown.size(), 1u);
        EXPECT_EQ(w.boxes.shown[0].text.rfind("Error 2: ", 0), 0u) << w.boxes.shown[0].text;
        EXPECT_NE(w.boxes.shown[0].text.find("C:\\DUR\\wexdur.exe"), std::string::npos);
        EXPECT_TRUE(w.StillRunning());
        EXPECT_TRUE(w.main.menu().Enabled(MenuItem::mnuRunDur));
        EXPECT_EQ(w.process.log, std::vector<std::string>{"start failed"});  // no process to let forward
    }
}

// Choosing a window's item twice creates its dialog only once. The second choice shows the same
// dialog again, which raises its shows count by one.
TEST(ShellCommands, WindowCommandsShowTheirWindow) {
    struct Case {
        const char* caption;
        const platform::WindowGeometry* window;
    };
    const Case cases[] = {
        {"Find MP3 player", &mp3play::kWindow},
        {"Credits", &credits::kWindow},
        {"Informations", &oprog::kWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Running w;
        w.Choose(c.caption);
        const int showsAfterLoad = w.dialogs.Last(*c.window)->shows;
        w.Choose(c.caption);  // an open window is only shown again
        EXPECT_EQ(w.dialogs.created.size(), 1u);
        ASSERT_EQ(w.dialogs.CountOf(*c.window), 1);
        EXPECT_TRUE(w.dialogs.Last(*c.window)->visible);
        EXPECT_EQ(w.dialogs.Last(*c.window)->shows, showsAfterLoad + 1);
    }
}

TEST(ShellCommands, WindowCommandsWithoutWindowsDoNothing) {
    Running w;
    // With all three window pointers cleared, each window command finds nothing to show, yet the
    // agent keeps running and shows no box.
    w.shared.mp3Play = w.shared.credits = w.shared.oprog = nullptr;
    for (const char* caption : {"Find MP3 player", "Credits", "Informations"}) w.Choose(caption);
    EXPECT_TRUE(w.StillRunning());
    EXPECT_TRUE(w.boxes.shown.empty());
}

// CloseOpenWindow unloads only the window whose exact name is in OpenWindow. An empty, differently
// cased or unknown name unloads none, and OpenWindow keeps its value.
TEST(ShellCommands, CloseOpenWindowUnloadsTheWindowThatOpenWindowNames) {
    struct Case {
        const char* openWindow;
        SecondaryWindow* Proměnné::*closed;  // nullptr: none
    };
    const Case cases[] = {
        {"oprogramu", &Proměnné::oprog},
        {"credits", &Proměnné::credits},
        {"mp3play", &Proměnné::mp3Play},
        {"", nullptr},
        {"Credits", nullptr},
        {"about", nullptr},
    };
    // Member pointers let each case load and check the three windows through the same shared
    // object.
    const auto windows = {&Proměnné::oprog, &Proměnné::credits, &Proměnné::mp3Play};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openWindow);
        World w;
        // All three loaded at once: each load finds no window to close.
        for (auto window : windows) {
            w.shared.OpenWindow.clear();
            (w.shared.*window)->Show();
        }
        // Set after the loads, so the call sees exactly the case's name.
        w.shared.OpenWindow = c.openWindow;
        w.shared.CloseOpenWindow();
        for (auto window : windows) EXPECT_EQ((w.shared.*window)->IsLoaded(), window != c.closed);
        EXPECT_EQ(w.shared.OpenWindow, c.openWindow);
    }
}

// Close deletes the icon, gives the window its own procedure back and destroys it once. An open
// finder stays loaded and visible.
TEST(ShellCommands, CloseEndsTheTrayButLeavesSecondaryWindowsOpen) {
    Running w;
    w.Choose("Find MP3 player");
    w.Choose("&Close");

    EXPECT_TRUE(w.trayPlatform.icons.empty());
    EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
    EXPECT_EQ(w.window.destroyed, 1);
    EXPECT_TRUE(w.shared.mp3Play->IsLoaded());
    EXPECT_TRUE(w.dialogs.Last(mp3play::kWindow)->visible);

    // A later WM_CLOSE (the session ends) unloads nothing twice.
    w.main.CloseRequested();
    EXPECT_EQ(w.window.destroyed, 1);
    EXPECT_EQ(w.trayPlatform.Count(platform::NotifyCommand::kDelete), 1);
}

// After one toggle, a dismissed popup must show Launch on Startup checked and Run enabled, because
// the main program is present.
TEST(ShellCommands, PopupShowsTheCurrentStates) {
    Running w;
    w.Choose("Launch on Startup");
    w.Choose("");
    const auto& items = w.popups.shown.back();
    const auto find = [&](const char* caption) {
        for (const auto& item : items)
            if (item.caption == caption) return item;
        ADD_FAILURE() << caption;
        return platform::PopupItem{};
    };
    EXPECT_TRUE(find("Launch on Startup").checked);
    EXPECT_TRUE(find("Run WEX&dur").enabled);
}

}  // namespace
