// Start at logon: the machine-wide Run value first, the user's own where a
// standard account may not write it, never both; the earlier agent's
// unquoted value gets its quotes in its own key.
#include <gtest/gtest.h>

#include <optional>

#include "FakeShellWorld.h"
#include "settings/SettingsFile.h"
#include "shell/StartupRegistration.h"

namespace {

using World = FakeShellWorld;

constexpr const char* kFolder = "C:\\Program Files\\DUR";
const std::string kQuoted = "\"C:\\Program Files\\DUR\\DURAgent.exe\" -startup";
const std::string kUnquoted = "C:\\Program Files\\DUR\\DURAgent.exe -startup";
const std::string kElsewhere = "C:\\Program Files\\Other\\DURAgent.exe -startup";
const std::string kLowerCase = "c:\\program files\\dur\\duragent.exe -startup";
const std::vector<std::string> kStartUpOff = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 0"};
const std::vector<std::string> kStartUpOn = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 1"};

// Stores the Run values that are present before the start.
void Preset(World& w, const std::optional<std::string>& machine, const std::optional<std::string>& user) {
    if (machine) {
        ASSERT_TRUE(w.registry.RegWriteString(std::string(kRunKeyPath), "DURAgent", *machine));
    }
    if (user) {
        ASSERT_TRUE(w.registry.RegWriteString(std::string(kUserRunKeyPath), "DURAgent", *user));
    }
}

TEST(StartupValue, QuotedWhereThePathHoldsABlank) {
    struct Case {
        const char* folder;
        const char* quoted;
        const char* unquoted;
    };
    const Case cases[] = {
        {"C:\\Program Files\\DUR", "\"C:\\Program Files\\DUR\\DURAgent.exe\" -startup",
         "C:\\Program Files\\DUR\\DURAgent.exe -startup"},
        {"C:\\DUR", "C:\\DUR\\DURAgent.exe -startup", "C:\\DUR\\DURAgent.exe -startup"},
        {"D:\\", "D:\\DURAgent.exe -startup", "D:\\DURAgent.exe -startup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const StartupValue value = StartupValueOf(c.folder, "DURAgent");
        EXPECT_EQ(value.quoted, c.quoted);
        EXPECT_EQ(value.unquoted, c.unquoted);
    }
}

TEST(ShellRegistration, OneRunValueStartsTheAgent) {
    struct Case {
        const char* name;
        std::optional<std::string> machine, user;  // before; nullopt: no value
        bool machineRefused;                       // a standard account
        // expected
        std::string machineAfter, userAfter;       // "Error": no value
        std::size_t writes;
    };
    const Case cases[] = {
        {"machine-wide first", std::nullopt, std::nullopt, false, kQuoted, "Error", 1},
        {"refused: the value lands per-user", std::nullopt, std::nullopt, true, "Error", kQuoted, 1},
        {"per-user present: nothing written", std::nullopt, kQuoted, true, "Error", kQuoted, 0},
        {"per-user present, machine-wide writable: still nothing", std::nullopt, kQuoted, false, "Error", kQuoted,
         0},
        {"machine-wide present: per-user untouched", kQuoted, std::nullopt, true, kQuoted, "Error", 0},
        {"machine-wide elsewhere: per-user untouched", kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"per-user elsewhere, refused: nothing written", std::nullopt, kElsewhere, true, "Error", kElsewhere, 0},
        {"per-user elsewhere, writable: machine-wide written", std::nullopt, kElsewhere, false, kQuoted, kElsewhere,
         1},
        {"per-user \"Error\", refused: overwritten", std::nullopt, std::string("Error"), true, "Error", kQuoted, 1},
        {"machine-wide \"Error\", refused: lands per-user", std::string("Error"), std::nullopt, true, "Error",
         kQuoted, 1},
        // The earlier agent's unquoted value.
        {"unquoted machine-wide value gets quotes", kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"unquoted machine-wide value, refused: left, nothing elsewhere", kUnquoted, std::nullopt, true, kUnquoted,
         "Error", 0},
        {"unquoted per-user value gets quotes where it is", std::nullopt, kUnquoted, false, "Error", kQuoted, 1},
        {"unquoted per-user value, machine-wide refused", std::nullopt, kUnquoted, true, "Error", kQuoted, 1},
        {"both unquoted: both get quotes", kUnquoted, kUnquoted, false, kQuoted, kQuoted, 2},
        {"unquoted, another folder: stays", kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"unquoted in other case: not exactly the agent's, stays", kLowerCase, std::nullopt, false, kLowerCase,
         "Error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        Preset(w, c.machine, c.user);
        w.registryApi.set.clear();
        if (c.machineRefused) w.registryApi.writeRefusedRoots.insert(0x80000002);

        ASSERT_TRUE(w.Start());

        EXPECT_EQ(w.RunValue(), c.machineAfter);
        EXPECT_EQ(w.UserRunValue(), c.userAfter);
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
        EXPECT_TRUE(w.boxes.shown.empty());
    }
}

// A logon start that is not wanted still gives the unquoted value its quotes
// (that value started it), and writes nothing else.
TEST(ShellRegistration, UnwantedLogonStartQuotesTheUnquotedValue) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> settings;
        std::optional<std::string> machine, user;
        // expected
        bool running;
        std::string machineAfter, userAfter;
        std::size_t writes;
    };
    const Case cases[] = {
        {"StartUp = 0", kStartUpOff, kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"StartUp = 0, per-user value", kStartUpOff, std::nullopt, kUnquoted, false, "Error", kQuoted, 1},
        {"no settings file", std::nullopt, kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"quoted value stays", kStartUpOff, kQuoted, std::nullopt, false, kQuoted, "Error", 0},
        {"value of another folder", kStartUpOff, kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"no value: none written", kStartUpOff, std::nullopt, std::nullopt, false, "Error", "Error", 0},
        {"StartUp = 1 runs on and mends", kStartUpOn, kUnquoted, std::nullopt, true, kQuoted, "Error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        if (c.settings) w.fs.files[SettingsPath(kFolder)] = World::Text(*c.settings);
        Preset(w, c.machine, c.user);
        w.registryApi.set.clear();

        EXPECT_EQ(w.Start("-startup"), c.running);

        EXPECT_EQ(w.RunValue(), c.machineAfter);
        EXPECT_EQ(w.UserRunValue(), c.userAfter);
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
        EXPECT_EQ(w.trayPlatform.icons.size(), c.running ? 1u : 0u);
    }
}

}  // namespace
