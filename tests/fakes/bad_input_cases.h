#pragma once
// Bad settings files, shared by the host test (in-memory file system) and the
// Windows test (the real file system under Wine): files of every shape, files
// that cannot be read or rewritten, a line too long to hold. The agent starts
// on each, then "Launch on Startup" is chosen once and the MP3 player finder
// saves WinAmp. Each row says what the user sees; nothing may be lost,
// nothing may crash or hang.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FakePorts.h"
#include "settings/SettingsFile.h"

namespace bad_input {

// The main window and the secondary windows over the given file system and
// registry calls; the tray, the windows and the message boxes are fakes that
// record what the user would see.
struct AgentWorld : FakePorts {
    AgentWorld(platform::FileSystem& outsideFs, platform::RegistryApi& outsideRegistryApi, std::string folder)
        : FakePorts(outsideFs, outsideRegistryApi, std::move(folder)) {}

    Agent agent{Ports()};
    Základní& main = agent.main();
    Proměnné& shared = agent.shared();
    Registry& registry = agent.registry();

    bool Start() { return agent.Start().running; }
    bool Checked() const { return main.menu().Checked(MenuItem::mnuOnStartup); }
    // Opens the MP3 player finder as its menu item does.
    FakeDialogState& OpenFinder() {
        main.MenuCommand(MenuItem::mnuMP3Play);
        return *dialogs.Last(mp3play::kWindow);
    }
};

inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// The lines of a text as the settings format defines them (CR LF, lone CR
// or lone LF end a line; a line end at the very end starts no other line),
// written independently of the agent's reader.
inline std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        lines.push_back(current);
        current.clear();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// The file after line `number` is replaced, every line ending with CR LF.
inline std::string Rewritten(std::string_view before, std::size_t number, const std::string& line) {
    auto lines = SplitLines(before);
    lines.at(number - 1) = line;
    return Join(lines);
}

inline std::string Default(std::string_view folder) { return Join(DefaultSettingsLines(folder)); }

struct SettingsRow {
    const char* what;
    std::string (*bytes)(std::string_view folder);  // the settings file before the start
    bool replacedByDefault;                         // the start writes the 16 default lines over it
    bool checked;                                   // "Launch on Startup" after the start
    // The lines the reader takes "StartUp" and "MP3Player" from, which the
    // two rewrites replace. 0: the file has no such line; the rewrite fails
    // with a message naming the file and the key, and changes nothing.
    int startUpLine;
    int playerLine;
};

// The default file with one line more in the [WEXdur] body, as the main
// program may have it.
inline std::string DefaultWithOneMoreKey(std::string_view folder) {
    auto lines = DefaultSettingsLines(folder);
    lines.insert(lines.begin() + 2, "Toolbar = 1");
    return Join(lines);
}

inline const SettingsRow kSettingsRows[] = {
    {"0 bytes: replaced by the default file", [](std::string_view) { return std::string(); }, true, false, 16, 13},
    {"only CRs (20 empty lines)", [](std::string_view) { return std::string(20, '\r'); }, false, false, 0, 0},
    {"only LFs (5 empty lines)", [](std::string_view) { return std::string(5, '\n'); }, false, false, 0, 0},
    {"NUL bytes inside lines are kept",
     [](std::string_view folder) {
         auto lines = DefaultSettingsLines(folder);
         lines[1] = std::string("Printhead = \0\0 1", 16);
         lines[15] = std::string("StartUp = \0", 11);  // not "0": the flag is on
         return Join(lines) + std::string("\0\0tail\0", 7) + "\r\n";
     },
     false, true, 16, 13},
    {"only NUL bytes (one line)", [](std::string_view) { return std::string(4096, '\0'); }, false, false, 0, 0},
    {"no line end after the last line",
     [](std::string_view folder) {
         auto lines = DefaultSettingsLines(folder);
         lines[15] = "StartUp = 1";
         std::string text = Join(lines);
         return text.substr(0, text.size() - 2);
     },
     false, true, 16, 13},
    {"one line of 10 MB", [](std::string_view) { return std::string(10u << 20, 'x'); }, false, false, 0, 0},
    {"64 KB of random bytes",
     [](std::string_view) {
         std::mt19937 random(16);
         std::string bytes(64u << 10, '\0');
         for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
         return bytes;
     },
     false, false, 0, 0},
    {"\"[DURAgent]\" as the last line",
     [](std::string_view) { return std::string("[WEXdur]\r\nLanguagePack = Main\r\n\r\n[DURAgent]"); }, false, false, 0,
     0},
    {"\"[WEXdur]\" as the last line, after the flag",
     [](std::string_view) { return std::string("[DURAgent]\r\nStartUp = 1\r\n\r\n[WEXdur]\r\n"); }, false, true, 2, 0},
    {"one more [WEXdur] key: StartUp on line 17, MP3Player on 14", DefaultWithOneMoreKey, false, false, 17, 14},
    {"StartUp twice: the last one is read and rewritten",
     [](std::string_view folder) { return Default(folder) + "\r\n[DURAgent]\r\nStartUp = 1\r\n"; }, false, true, 19,
     13},
    {"a UTF-8 byte-order mark in front",
     [](std::string_view folder) {
         auto lines = DefaultSettingsLines(folder);
         lines[15] = "StartUp = 1";
         return "\xEF\xBB\xBF" + Join(lines);
     },
     false, true, 16, 13},
};

// Sub-key paths below their roots: the start-up's Run key (HKEY_LOCAL_MACHINE)
// and WinAmp's key (HKEY_CLASSES_ROOT), from the tables the agent uses.
inline std::string SubKey(std::string_view keyPath) { return std::string(keyPath.substr(keyPath.find('\\') + 1)); }
inline const std::string kRunKey = SubKey(kRunKeyPath);
inline const std::string kWinAmpKey = SubKey(mp3play::kPlayers[0].keyPath);

// The registry calls of a test of the files: the Run key and WinAmp's key
// exist, so that only the file side is under test.
inline FakeRegistryApi FileTestRegistry() {
    FakeRegistryApi api;
    api.keys[FakeRegistryApi::KeyName(0x80000002, kRunKey)];
    api.keys[FakeRegistryApi::KeyName(0x80000000, kWinAmpKey)][""] = {platform::reg::kTypeString,
                                                                      std::string("winamp.exe\0", 11)};
    return api;
}

// A file's bytes as the test reads them, without the agent's code; nullopt
// when the file does not exist.
using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;

// Starts the agent on the row's settings file (already written), chooses
// "Launch on Startup" and saves WinAmp in the finder. `world`'s registry
// must have the WinAmp key.
inline void CheckSettingsRow(const SettingsRow& row, AgentWorld& world, const ReadFile& read) {
    const std::string folder = world.process.programFolder;
    const std::string ini = SettingsPath(folder);
    const std::string bak = SettingsTempPath(folder);
    const std::string original = row.bytes(folder);

    ASSERT_TRUE(world.Start());
    EXPECT_TRUE(world.boxes.shown.empty()) << world.boxes.shown.front().text;
    EXPECT_EQ(world.Checked(), row.checked);
    EXPECT_EQ(world.shared.LanguagePack, "Main");
    const std::string started = row.replacedByDefault ? Default(folder) : original;
    EXPECT_TRUE(read(ini) == started) << "the start changed the settings file";

    world.main.MenuCommand(MenuItem::mnuOnStartup);
    const std::string toggled = row.checked ? "StartUp = 0" : "StartUp = 1";
    FakeDialogState& finder = world.OpenFinder();
    finder.Click(mp3play::kCmd1);

    // The answer to the command, the finder's warning, the answer to the save.
    const auto& shown = world.boxes.shown;
    ASSERT_EQ(shown.size(), row.startUpLine ? 2u : 3u);
    std::vector<std::pair<std::size_t, std::string_view>> errors;  // box, the key it names
    if (!row.startUpLine) errors.emplace_back(0, kStartUpKey.key);
    const auto& saved = shown.back();
    if (!row.playerLine) {
        errors.emplace_back(shown.size() - 1, kMp3PlayerKey.key);
    } else {
        EXPECT_FALSE(saved.error) << saved.text;
        EXPECT_EQ(saved.text, "WinAmp has been saved as pre-setted player to your INI file.");
    }
    for (const auto& [index, key] : errors) {
        const auto& box = shown[index];
        EXPECT_TRUE(box.error);
        EXPECT_EQ(box.title, platform::kApplicationTitle);
        for (std::string_view named : {std::string_view(ini), key, std::string_view("the file has no")})
            EXPECT_NE(box.text.find(named), std::string::npos) << box.text;
    }
    EXPECT_EQ(world.Checked(), row.startUpLine ? !row.checked : row.checked);  // moves only when written
    EXPECT_EQ(finder.open, row.playerLine == 0);                               // stays for another try after a failure
    std::string expected = started;
    if (row.startUpLine) expected = Rewritten(expected, static_cast<std::size_t>(row.startUpLine), toggled);
    if (row.playerLine) expected = Rewritten(expected, static_cast<std::size_t>(row.playerLine), "MP3Player = WinAmp");
    EXPECT_TRUE(read(ini) == expected) << "the rewrites lost or changed other lines";
    EXPECT_FALSE(read(bak).has_value()) << "wexdur.bak was left behind";
}

// The settings file in a state that a rewrite cannot get past.
enum class FileState { ReadOnly, LockedBeforeStart, LockedAfterStart, DeletedBetweenTestAndRead, ReadRefusedOnce };

struct FileStateRow {
    const char* what;
    FileState state;
    bool startFails;    // the start ends with the error message
    bool checked;       // "Launch on Startup" after the start
    const char* cause;  // named by every error message; nullptr: the commands succeed
};

inline const FileStateRow kFileStateRows[] = {
    {"read-only", FileState::ReadOnly, false, true, "access is denied"},
    {"locked without sharing before the start", FileState::LockedBeforeStart, true, false,
     "being used by another program"},
    {"locked without sharing after the start", FileState::LockedAfterStart, false, true,
     "being used by another program"},
    {"deleted between the test and the read", FileState::DeletedBetweenTestAndRead, false, false,
     "the file does not exist"},
    // The start must not take a file it could not open for one moment for a
    // missing one and write the default file over the user's settings.
    {"refused once when first opened (held by another program for a moment)", FileState::ReadRefusedOnce, false, true,
     nullptr},
};

// The settings file of these rows: the default one with the flag on.
inline std::string FileStateSettings(std::string_view folder) {
    auto lines = DefaultSettingsLines(folder);
    lines[kStartUpLine.number - 1] = "StartUp = 1";
    return Join(lines);
}

// What the test does to the file, as the platform allows. Deleting it and
// refusing the first open are the world's file system's part.
struct FileStateActions {
    std::function<void()> makeReadOnly;
    std::function<void()> lock;     // opened by another program without sharing
    std::function<void()> release;  // lock closed, read-only attribute cleared
};

// Starts the agent on FileStateSettings (already written) in the row's
// state, chooses "Launch on Startup" and saves WinAmp in the finder: each
// fails with a message naming the file and the cause, the check mark stays,
// the file keeps its bytes; or, for a row without a cause, each succeeds.
inline void CheckFileStateRow(const FileStateRow& row, AgentWorld& world, const ReadFile& read,
                              const FileStateActions& actions) {
    const std::string folder = world.process.programFolder;
    const std::string ini = SettingsPath(folder);
    if (row.state == FileState::ReadOnly) actions.makeReadOnly();
    if (row.state == FileState::LockedBeforeStart) actions.lock();

    const bool running = world.Start();
    EXPECT_EQ(running, !row.startFails);
    if (row.state == FileState::LockedAfterStart) actions.lock();
    const bool commandsFail = row.cause != nullptr;
    std::size_t errors = row.startFails ? 1 : 0;
    if (running) {
        EXPECT_EQ(world.Checked(), row.checked);
        world.main.MenuCommand(MenuItem::mnuOnStartup);
        // A failed command leaves the check mark.
        EXPECT_EQ(world.Checked(), commandsFail ? row.checked : !row.checked);
        FakeDialogState& finder = world.OpenFinder();
        finder.Click(mp3play::kCmd1);
        EXPECT_EQ(finder.open, commandsFail);
        errors = commandsFail ? 2 : 0;
    }
    std::size_t errorsSeen = 0;
    for (const auto& box : world.boxes.shown) {
        if (!box.error) continue;
        ++errorsSeen;
        EXPECT_EQ(box.title, platform::kApplicationTitle);
        EXPECT_NE(box.text.find(ini), std::string::npos) << box.text;
        if (row.cause) {
            EXPECT_NE(box.text.find(row.cause), std::string::npos) << box.text;
        }
    }
    EXPECT_EQ(errorsSeen, errors);
    actions.release();
    std::optional<std::string> expected = FileStateSettings(folder);
    if (row.state == FileState::DeletedBetweenTestAndRead) expected.reset();
    if (!commandsFail)
        expected = Rewritten(Rewritten(*expected, kStartUpLine.number, "StartUp = 0"), kMp3PlayerLine.number,
                             "MP3Player = WinAmp");
    EXPECT_TRUE(read(ini) == expected) << "the settings file was lost, changed or created again";
    EXPECT_FALSE(read(SettingsTempPath(folder)).has_value()) << "wexdur.bak was left behind";
}

// A settings file with a line too long to hold in memory: the start reads
// what it can and goes on without a message; "Launch on Startup" and the
// finder's save report the lack of memory, naming the file, and change
// nothing. The caller checks the file's bytes.
inline void CheckLineTooLongToHold(AgentWorld& world) {
    const std::string ini = SettingsPath(world.process.programFolder);
    ASSERT_TRUE(world.Start());
    EXPECT_TRUE(world.boxes.shown.empty());
    EXPECT_FALSE(world.Checked());
    EXPECT_EQ(world.shared.LanguagePack, "Main");

    world.main.MenuCommand(MenuItem::mnuOnStartup);
    EXPECT_FALSE(world.Checked());
    FakeDialogState& finder = world.OpenFinder();
    finder.Click(mp3play::kCmd1);
    EXPECT_TRUE(finder.open);
    const auto& shown = world.boxes.shown;
    ASSERT_EQ(shown.size(), 3u);  // error, the finder's warning, error
    for (const auto* box : {&shown[0], &shown[2]}) {
        EXPECT_TRUE(box->error);
        EXPECT_NE(box->text.find(ini), std::string::npos) << box->text;
        EXPECT_NE(box->text.find("not enough memory"), std::string::npos) << box->text;
    }
}

}  // namespace bad_input
