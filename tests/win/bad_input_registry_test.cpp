// Bad registry data under Wine, through the agent's start-up (the Run value)
// and the MP3 player finder (the players' keys), over the real registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "WineAgentWorld.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"

namespace {

using AgentWorld = WineAgentWorld;

using bad_input::kRunKey;
using bad_input::kWinAmpKey;

// The key that the test creates and removes with all below it.
std::string WinAmpRoot() { return kWinAmpKey.substr(0, kWinAmpKey.find('\\')); }

struct Data {
    DWORD type;
    std::string bytes;  // stored as they stand
};

Data Text(std::size_t characters) { return {REG_SZ, std::string(characters, 'w') + '\0'}; }
Data Dword() {
    const DWORD number = 1;
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

struct RegistryRow {
    const char* what;
    bool present;  // false: no value (or no key) at all
    Data data;
};

const RegistryRow kRows[] = {
    {"254 characters", true, Text(254)},
    {"255 characters", true, Text(255)},
    {"10,000 characters", true, Text(10000)},
    {"REG_DWORD", true, Dword()},
    {"REG_BINARY of 4 bytes", true, {REG_BINARY, std::string("\x01\x00\xFF\x7F", 4)}},
    {"REG_BINARY of 300 bytes", true, {REG_BINARY, std::string(300, '\x02')}},
    {"REG_BINARY reading \"Error\"", true, {REG_BINARY, std::string("Error\0", 6)}},
    {"REG_EXPAND_SZ", true, {REG_EXPAND_SZ, std::string("%ProgramFiles%\\Winamp\\winamp.exe\0", 34)}},
    {"missing", false, {}},
};

// What the agent's read makes of the row: "Error" or something else.
bool ReadsAsError(const RegistryRow& row) {
    if (!row.present || row.data.bytes.size() > kRegistryBufferSize) return true;
    return row.what == std::string_view("REG_BINARY reading \"Error\"");
}

std::optional<std::string> ReadIfPresent(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return ReadBytes(path);
}

std::optional<Data> StoredValue(HKEY root, const std::string& subKey, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    Data data{};
    DWORD size = 0;
    std::optional<Data> result;
    if (RegQueryValueExA(key, name, nullptr, &data.type, nullptr, &size) == ERROR_SUCCESS) {
        data.bytes.resize(size);
        RegQueryValueExA(key, name, nullptr, &data.type, reinterpret_cast<BYTE*>(data.bytes.data()), &size);
        result = data;
    }
    RegCloseKey(key);
    return result;
}

void Store(HKEY root, const std::string& subKey, const char* name, const Data& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, data.type, reinterpret_cast<const BYTE*>(data.bytes.data()),
                             static_cast<DWORD>(data.bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Both Run values: a user's one left behind would be the agent's registration.
void DeleteRunValue() {
    const std::pair<HKEY, std::string> keys[] = {{HKEY_LOCAL_MACHINE, kRunKey},
                                                 {HKEY_CURRENT_USER, bad_input::SubKey(kUserRunKeyPath)}};
    for (const auto& [root, subKey] : keys) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) continue;
        RegDeleteValueA(key, "DURAgent");
        RegCloseKey(key);
    }
}

// The start-up's Run value, read at its whole length: kept whatever it says,
// unless it reads as "Error" (none of these names a program on a drive that
// could be found missing).
bool ReplacedAtStartUp(const RegistryRow& row) {
    return !row.present || row.what == std::string_view("REG_BINARY reading \"Error\"");
}

// The start-up's Run value: kept whatever it says, unless it reads as "Error".
TEST(BadInputWinRegistry, RunValueOfAnyShapeAtStartUp) {
    for (const RegistryRow& row : kRows) {
        SCOPED_TRACE(row.what);
        TestFolder folder;
        DeleteRunValue();
        if (row.present) Store(HKEY_LOCAL_MACHINE, kRunKey, "DURAgent", row.data);
        Win32FileSystem fs;
        Win32Registry api;
        AgentWorld world(fs, api, folder.Path());

        ASSERT_TRUE(world.Start());
        EXPECT_TRUE(world.boxes.shown.empty());
        const auto stored = StoredValue(HKEY_LOCAL_MACHINE, kRunKey, "DURAgent");
        ASSERT_TRUE(stored.has_value());
        if (ReplacedAtStartUp(row)) {
            const std::string value = StartupValueOf(folder.Path(), "DURAgent").quoted;
            EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
            EXPECT_EQ(stored->bytes, value + '\0');
        } else {
            EXPECT_EQ(stored->type, row.data.type);
            EXPECT_EQ(stored->bytes, row.data.bytes);
        }
        EXPECT_FALSE(StoredValue(HKEY_CURRENT_USER, bad_input::SubKey(kUserRunKeyPath), "DURAgent").has_value());
        EXPECT_EQ(ReadIfPresent(SettingsPath(folder.Path())), bad_input::Default(folder.Path()));
        DeleteRunValue();
    }
}

// The finder's WinAmp button: enabled unless the key reads as "Error"; a
// click on it saves, a disabled one cannot be clicked and saves nothing.
TEST(BadInputWinRegistry, PlayerKeyOfAnyShapeInTheFinder) {
    for (const RegistryRow& row : kRows) {
        for (bool keyWithoutDefault : {false, true}) {
            if (keyWithoutDefault && row.present) continue;  // the missing row runs twice: no key, no value
            SCOPED_TRACE(std::string(row.what) + (keyWithoutDefault ? ", the key without a default value" : ""));
            TestFolder folder;
            const std::string ini = SettingsPath(folder.Path());
            WriteBytes(ini, bad_input::Default(folder.Path()));
            RegDeleteTreeA(HKEY_CLASSES_ROOT, WinAmpRoot().c_str());
            RegDeleteKeyA(HKEY_CLASSES_ROOT, WinAmpRoot().c_str());
            if (row.present) Store(HKEY_CLASSES_ROOT, kWinAmpKey, "", row.data);
            if (keyWithoutDefault) Store(HKEY_CLASSES_ROOT, kWinAmpKey, "Other", Text(3));

            Win32FileSystem fs;
            Win32Registry api;
            AgentWorld world(fs, api, folder.Path());
            ASSERT_TRUE(world.Start());
            FakeDialogState& finder = world.OpenFinder();
            const bool enabled = !ReadsAsError(row);
            EXPECT_EQ(finder.enabled[mp3play::kCmd1], enabled);
            finder.Click(mp3play::kCmd1);

            const auto& shown = world.boxes.shown;
            ASSERT_EQ(shown.size(), enabled ? 2u : 1u);  // the warning, then the notice
            for (const auto& box : shown) EXPECT_FALSE(box.error) << box.text;
            EXPECT_EQ(finder.open, !enabled);
            const std::string before = bad_input::Default(folder.Path());
            EXPECT_EQ(ReadIfPresent(ini),
                      enabled ? bad_input::Rewritten(before, kMp3PlayerLine.number, "MP3Player = WinAmp") : before);
            // The registry is only read.
            const auto stored = StoredValue(HKEY_CLASSES_ROOT, kWinAmpKey, "");
            EXPECT_EQ(stored.has_value(), row.present);
            if (stored) {
                EXPECT_EQ(stored->bytes, row.data.bytes);
            }
        }
    }
    RegDeleteTreeA(HKEY_CLASSES_ROOT, WinAmpRoot().c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, WinAmpRoot().c_str());
}

// Key paths that are not well formed: the format message, "Error", nothing
// written. No caller in the agent passes one; this guards the module.
TEST(BadInputWinRegistry, MalformedKeyPaths) {
    const std::string testKey = "Software\\DURAgentBadInput-" + std::to_string(GetCurrentProcessId());
    struct Row {
        std::string path;
        bool message;      // "Incorrect Format:" is shown
        const char* read;  // what RegReadString gives
    };
    const Row rows[] = {
        {"", true, "Error"},
        {"HKEY_", false, ""},
        {"hkey_current_user\\" + testKey, true, "Error"},
        {"HKEY_CURRENT_USER\\" + testKey + "\\", true, "Error"},
        {"Software\\" + testKey, true, "Error"},
        {"HKEY_Current_User\\" + testKey, false, ""},
        {"HKEY_CURRENT_USER\\" + testKey + "\\\\Double", false, "Error"},
        {"HKEY_CURRENT_USER\\" + testKey + "\\..\\" + testKey, false, "Error"},
        {"HKEY_CURRENT_USER\\" + testKey + "\\" + std::string(300, 'k'), false, "Error"},
        {"HKEY_CURRENT_USER\\" + testKey + std::string("\0tail", 5), false, "Error"},
    };
    Win32Registry api;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        FakeMessageBoxes boxes;
        Registry registry(api, boxes);
        EXPECT_EQ(registry.RegReadString(row.path, "DURAgent"), row.read);
        EXPECT_FALSE(registry.RegWriteString(row.path, "DURAgent", "written"));
        ASSERT_EQ(boxes.shown.size(), row.message ? 2u : 0u);
        for (const auto& box : boxes.shown) {
            EXPECT_EQ(box.text, "Incorrect Format:\n\n" + row.path);
            EXPECT_EQ(box.title, platform::kApplicationTitle);
        }
        HKEY probe = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKey.c_str(), 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND)
            << "a key was created";
        EXPECT_FALSE(StoredValue(HKEY_CURRENT_USER, "", "DURAgent").has_value()) << "a value was written";
    }
}

}  // namespace
