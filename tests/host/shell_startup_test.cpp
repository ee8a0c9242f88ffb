// The main window's load and unload: the "-startup" switch, the start-up
// registration, the settings pass, the texts, the tray icon and the main
// program's menu item.
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "FakeShellWorld.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowTexts.h"

namespace {

using World = FakeShellWorld;

const std::vector<std::string> kStartUpOn = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 1"};
const std::vector<std::string> kStartUpOff = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 0"};
const std::vector<std::string> kNoStartUpLine = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]"};
// This file has no [WEXdur] section and says "yes" rather than 1; in the cases it still counts as
// switched on.
const std::vector<std::string> kStartUpYes = {"[DURAgent]", "StartUp = yes"};

TEST(ShellStartup, Cases) {
    // Missing: no file. Empty: still zero bytes. Default: rewritten from DefaultSettingsLines.
    // Unchanged: byte for byte as before the start.
    enum class Settings { Missing, Empty, Default, Unchanged };
    struct Case {
        const char* name;
        std::string arguments = "";
        // nullopt leaves the file out; kZeroBytes writes an empty file.
        std::optional<std::vector<std::string>> settings = std::nullopt;  // no file; kZeroBytes: 0 bytes
        std::optional<std::string> runValue = std::nullopt;               // no value
        std::string folder = "C:\\DUR";
        // expected
        bool running;
        Settings settingsAfter;
        std::string runValueAfter;  // "Error": no value
        // Whether the start-up menu item (mnuOnStartup) is checked after the load.
        bool checked;
    };
    // Made an existing program below, so a Run value naming it is kept.
    const std::string other = "D:\\Elsewhere\\Other.exe -x";
    // C:\DUR has no blank, so the agent's own value is unquoted.
    const std::string own = "C:\\DUR\\DURAgent.exe -startup";
    const std::vector<std::string> kZeroBytes;
    // Only the exact lower-case switch "-startup" with nothing after it is a logon start;
    // "-STARTUP", "/startup" and "-startup now" are normal starts. A logon start creates no
    // settings file and leaves an empty one empty, while a normal start writes the defaults over
    // an empty file.
    const Case cases[] = {
        {.name = "-startup without settings file",
         .arguments = "-startup",
         .running = false,
         .settingsAfter = Settings::Missing,
         .runValueAfter = "Error",
         .checked = false},
        {.name = "-startup with an empty settings file",
         .arguments = "-startup",
         .settings = kZeroBytes,
         .running = false,
         .settingsAfter = Settings::Empty,
         .runValueAfter = "Error",
         .checked = false},
        {.name = "-startup, StartUp = 0",
         .arguments = "-startup",
         .settings = kStartUpOff,
         .running = false,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = "Error",
         .checked = false},
        {.name = "-startup, no StartUp line",
         .arguments = "-startup",
         .settings = kNoStartUpLine,
         .running = false,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = "Error",
         .checked = false},
        {.name = "-startup, StartUp = 1",
         .arguments = "-startup",
         .settings = kStartUpOn,
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = own,
         .checked = true},
        {.name = "-startup, StartUp = yes",
         .arguments = "-startup",
         .settings = kStartUpYes,
         .runValue = other,
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = other,
         .checked = true},
        {.name = "switch in upper case",
         .arguments = "-STARTUP",
         .running = true,
         .settingsAfter = Settings::Default,
         .runValueAfter = own,
         .checked = false},
        {.name = "switch with a slash",
         .arguments = "/startup",
         .running = true,
         .settingsAfter = Settings::Default,
         .runValueAfter = own,
         .checked = false},
        {.name = "switch with further text",
         .arguments = "-startup now",
         .settings = kStartUpOff,
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = own,
         .checked = false},
        {.name = "first start ever",
         .running = true,
         .settingsAfter = Settings::Default,
         .runValueAfter = own,
         .checked = false},
        {.name = "empty settings file on a normal start",
         .settings = kZeroBytes,
         .runValue = own,
         .running = true,
         .settingsAfter = Settings::Default,
         .runValueAfter = own,
         .checked = false},
        {.name = "normal start, StartUp = 1",
         .settings = kStartUpOn,
         .runValue = own,
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = own,
         .checked = true},
        {.name = "Run value pointing elsewhere stays",
         .settings = kStartUpOff,
         .runValue = other,
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = other,
         .checked = false},
        {.name = "Run value \"Error\" is overwritten",
         .settings = kStartUpOff,
         .runValue = std::string("Error"),
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = own,
         .checked = false},
        {.name = "Run value with a blank in the path",
         .settings = kStartUpOff,
         .folder = "C:\\Program Files\\DUR",
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = "\"C:\\Program Files\\DUR\\DURAgent.exe\" -startup",
         .checked = false},
        {.name = "Run value in a root folder",
         .settings = kStartUpOff,
         .folder = "D:\\",
         .running = true,
         .settingsAfter = Settings::Unchanged,
         .runValueAfter = "D:\\DURAgent.exe -startup",
         .checked = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.folder);
        // Keeps `other` from counting as a missing program, which the start would replace.
        w.fs.files["D:\\Elsewhere\\Other.exe"] = "MZ";  // the program that `other` names is there
        const std::string ini = SettingsPath(c.folder);
        if (c.settings) w.fs.files[ini] = World::Text(*c.settings);
        // A snapshot of the file's content for the Unchanged check; it is taken before the start
        // can rewrite the file.
        const std::string before = c.settings ? w.fs.files[ini] : "";
        if (c.runValue) {
            ASSERT_TRUE(w.registry.RegWriteString(kRunKeyPath.data(), "DURAgent", *c.runValue));
        }
        // Drops the preset write from the log, so registryWritten below reflects the start alone.
        w.registryApi.set.clear();

        EXPECT_EQ(w.Start(c.arguments), c.running);
        // Captured right after the start, for the stopped cases, which must have written nothing.
        const bool registryWritten = !w.registryApi.set.empty();

        switch (c.settingsAfter) {
        case Settings::Missing: EXPECT_FALSE(w.fs.files.count(ini)); break;
        case Settings::Empty: EXPECT_EQ(w.fs.files.at(ini), ""); break;
        case Settings::Default: EXPECT_EQ(w.fs.files.at(ini), World::Text(DefaultSettingsLines(c.folder))); break;
        case Settings::Unchanged: EXPECT_EQ(w.fs.files.at(ini), before); break;
        }
        EXPECT_EQ(w.RunValue(), c.runValueAfter);
        // The menu item is checked only when the settings say StartUp is on; a default or missing
        // file leaves it unchecked.
        EXPECT_EQ(w.Checked(MenuItem::mnuOnStartup), c.checked);
        EXPECT_TRUE(w.boxes.shown.empty());
        if (c.running) {
            // The LanguagePack in every case's settings, or in the defaults, is "Main".
            EXPECT_EQ(w.shared.LanguagePack, "Main");
            ASSERT_EQ(w.trayPlatform.icons.size(), 1u);
            EXPECT_EQ(w.trayPlatform.icons.begin()->second.Tip(), "WEXdur Agent");
            // A running agent has its tray icon with the expected tip and its window procedure
            // replaced by the hook.
            EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kHookProcedure);
        } else {
            // Ended inside the load: nothing written to the registry, no icon, no hook.
            EXPECT_FALSE(registryWritten);
            EXPECT_TRUE(w.trayPlatform.calls.empty());
            EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
        }
        // The load never destroys the window, whether the agent goes on or stops.
        EXPECT_EQ(w.window.destroyed, 0);
    }
}

// The menu item is enabled only when the file exists with exactly "WEXdur.exe" as its name (other
// letter cases do not count) and is not hidden.
TEST(ShellStartup, RunWexdurIsEnabledOnlyForTheMainProgramUnderItsExactName) {
    struct Case {
        const char* file;  // nullptr: none
        bool hidden;
        bool enabled;
    };
    const Case cases[] = {
        {"C:\\DUR\\WEXdur.exe", false, true},
        {"C:\\DUR\\wexdur.exe", false, false},
        {"C:\\DUR\\WEXDUR.EXE", false, false},
        {"C:\\DUR\\WEXdur.exe", true, false},
        {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no main program");
        // The default world has no settings file, so the start-up item is always unchecked here.
        World w;
        if (c.file) w.fs.files[c.file] = "MZ";
        // A hidden file disables the item even under the exact name.
        if (c.hidden) w.fs.hidden.insert(c.file);
        ASSERT_TRUE(w.Start());
        EXPECT_EQ(w.Checked(MenuItem::mnuOnStartup), false);
        EXPECT_EQ(w.main.menu().Enabled(MenuItem::mnuRunDur), c.enabled);
    }
}

// "Main" means the built-in texts, even though a file called Main exists. "main" (a different
// case) and "cz.lng" load the pack file. For a pack file that does not exist, the name is kept but
// the defaults are used.
TEST(ShellStartup, LanguagePackReplacesCaptionsAndMessageTexts) {
    // Replaces only some entries, so the others (Informations, Popup, Warning) must keep their
    // defaults when a pack is loaded.
    const std::string pack =
        World::Text({"[Agent.Program]", "Menu12.Caption = &Konec", "RunFunc.Text = Pozor!", "", "[Main.Window]",
                     "Menu31.Caption = Autoři", "", "[MsgBox.Titles]", "Notice.Title = Zpráva"});
    struct Case {
        const char* languagePack;
        bool fromFile;
    };
    for (const Case c : {Case{"Main", false}, Case{"main", true}, Case{"cz.lng", true}, Case{"missing.lng", false}}) {
        SCOPED_TRACE(c.languagePack);
        World w;
        w.fs.files[World::kIni] = World::Text({"[WEXdur]", std::string("LanguagePack = ") + c.languagePack});
        // Writes the same pack under all three names, so that a pack loaded for "Main" would show
        // up as an error.
        for (const char* name : {"C:\\DUR\\Main", "C:\\DUR\\main", "C:\\DUR\\cz.lng"}) w.fs.files[name] = pack;
        // Leftover texts that the load must overwrite in every slot, whether or not a pack file is
        // used.
        w.shared.MessageTexts = {"left", "over", "texts"};

        ASSERT_TRUE(w.Start());

        EXPECT_EQ(w.shared.LanguagePack, c.languagePack);
        const Menu& menu = w.main.menu();
        EXPECT_EQ(menu.Caption(MenuItem::mnuTrayClose), c.fromFile ? "&Konec" : "&Close");
        EXPECT_EQ(menu.Caption(MenuItem::mnuCredits), c.fromFile ? "Autoři" : "Credits");
        EXPECT_EQ(menu.Caption(MenuItem::mnuInfo), "Informations");
        EXPECT_EQ(menu.Caption(MenuItem::mnuTray), "Popup");
        EXPECT_EQ(w.shared.MessageTexts[0], c.fromFile ? "Pozor!" : std::string(kDefaultMessageTexts[0]));
        EXPECT_EQ(w.shared.MessageTexts[1], "Warning");
        EXPECT_EQ(w.shared.MessageTexts[2], c.fromFile ? "Zpráva" : "Notice");
    }
}

TEST(ShellStartup, FailureWritingTheDefaultSettingsEndsTheStartWithAMessage) {
    struct Case {
        const char* name;
        const char* readOnly;
        const char* named;  // the file the message names
    };
    // Writing the defaults also goes through C:\DUR\wexdur.bak; a read-only folder in that place
    // fails the write, and the message names the .bak path.
    const Case cases[] = {
        {"settings file read-only", World::kIni, World::kIni},
        {"a read-only folder named wexdur.bak is in the way", "C:\\DUR\\wexdur.bak", "C:\\DUR\\wexdur.bak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // An empty settings file makes a normal load write the defaults, which is the write made
        // to fail here.
        w.fs.files[World::kIni] = "";
        w.fs.readOnly.insert(c.readOnly);
        // The .bak path is made a folder only in its own case; the settings file itself stays a
        // file.
        if (c.readOnly != World::kIni) w.fs.folders.insert(c.readOnly);

        // Calls Load directly, to see the exit code that a failed start returns.
        const auto result = w.main.Load();

        EXPECT_FALSE(result.running);
        EXPECT_EQ(result.exitCode, static_cast<int>(platform::error::kAccessDenied));
        ASSERT_EQ(w.boxes.shown.size(), 1u);
        EXPECT_TRUE(w.boxes.shown[0].error);
        EXPECT_EQ(w.boxes.shown[0].title, "DURAgent");
        // The exit code carries the access-denied error and the text starts with "Error 5: "; the
        // file's path follows later in the same message.
        EXPECT_EQ(w.boxes.shown[0].text.rfind("Error 5: ", 0), 0u) << w.boxes.shown[0].text;
        EXPECT_NE(w.boxes.shown[0].text.find(c.named), std::string::npos) << w.boxes.shown[0].text;
        EXPECT_TRUE(w.trayPlatform.calls.empty());
        // The failure comes before the icon and the hook, so neither is set up.
        EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
    }
}

TEST(ShellStartup, UnloadRemovesTheIconAndTheHookAndDestroysTheWindowOnce) {
    World w;
    ASSERT_TRUE(w.Start());
    // Marks the close as coming from the session before Unload runs.
    w.main.CloseRequested();  // the session ends
    w.main.Unload();

    EXPECT_TRUE(w.trayPlatform.icons.empty());
    // Exactly one delete notification is sent, so the icon is removed once.
    EXPECT_EQ(w.trayPlatform.Count(platform::NotifyCommand::kDelete), 1);
    EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
    // The window is destroyed exactly once over the whole close-then-unload sequence.
    EXPECT_EQ(w.window.destroyed, 1);
}

// Whatever ends the start once the icon is up, not only the agent's own
// failures, takes the icon and the hook down before it goes on to WinMain.
// So does a failure of the add itself: the hook goes with it.
TEST(ShellStartup, AnyFailureAfterTheIconTakesIconAndHookDown) {
    // kModify fails after the icon has been added; kAdd fails the add itself.
    for (const auto failing : {platform::NotifyCommand::kModify, platform::NotifyCommand::kAdd}) {
        SCOPED_TRACE(static_cast<int>(failing));
        World w;
        // Throws only for the chosen command, so every tray call before it succeeds.
        w.trayPlatform.onNotify = [failing](platform::NotifyCommand command) {
            if (command == failing) throw std::bad_alloc();
        };
        // The exception passes out of Start, so the cleanup checked below must already have run by
        // the time Start unwinds.
        EXPECT_THROW(w.Start(), std::bad_alloc);
        EXPECT_TRUE(w.trayPlatform.icons.empty());
        EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
        // The tray handler is cleared together with the hook procedure.
        EXPECT_EQ(w.trayPlatform.handler, nullptr);
    }
}

}  // namespace
