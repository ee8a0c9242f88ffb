// Bad input through the agent's own objects over the in-memory file system
// and registry (run with the sanitizers): settings files of every shape,
// settings files that cannot be rewritten, language pack names, registry data.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "FakeFileSystem.h"
#include "bad_input_cases.h"

namespace {

using bad_input::AgentWorld;

constexpr const char* kFolder = "C:\\DUR";

bad_input::ReadFile Reader(const FakeFileSystem& fs) {
    return [&fs](const std::string& path) -> std::optional<std::string> {
        const auto it = fs.files.find(path);
        if (it == fs.files.end()) return std::nullopt;
        return it->second;
    };
}

TEST(BadInput, SettingsFilesOfEveryShape) {
    for (const auto& row : bad_input::kSettingsRows) {
        SCOPED_TRACE(row.what);
        FakeFileSystem fs;
        fs.readBlock = 4093;  // lines and CR LF pairs still split across reads
        fs.files[SettingsPath(kFolder)] = row.bytes(kFolder);
        FakeRegistryApi api = bad_input::FileTestRegistry();
        AgentWorld world(fs, api, kFolder);
        bad_input::CheckSettingsRow(row, world, Reader(fs));
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// Deletes the settings file once it has been tested twice (the start finds
// it, then it is gone when it is read), or refuses its first opening.
class FlakyFakeFileSystem : public FakeFileSystem {
public:
    explicit FlakyFakeFileSystem(bad_input::FileState state) : state_(state) {}
    platform::ErrorCode OpenForRead(const std::string& path, std::unique_ptr<platform::InputFile>& file) override {
        if (path == SettingsPath(kFolder)) {
            ++opens_;
            if (state_ == bad_input::FileState::ReadRefusedOnce && opens_ == 1) return platform::error::kAccessDenied;
            // Each test opens the file; the third opening is the read.
            if (state_ == bad_input::FileState::DeletedBetweenTestAndRead && opens_ == 3) files.erase(path);
        }
        return FakeFileSystem::OpenForRead(path, file);
    }

private:
    bad_input::FileState state_;
    int opens_ = 0;
};

TEST(BadInput, SettingsFileReadOnlyLockedOrDeleted) {
    for (const auto& row : bad_input::kFileStateRows) {
        SCOPED_TRACE(row.what);
        const std::string ini = SettingsPath(kFolder);
        FlakyFakeFileSystem fs(row.state);
        fs.files[ini] = bad_input::FileStateSettings(kFolder);
        FakeRegistryApi api = bad_input::FileTestRegistry();
        AgentWorld world(fs, api, kFolder);
        bad_input::FileStateActions actions{
            [&] { fs.readOnly.insert(ini); },
            [&] { fs.locked.insert(ini); },
            [&] {
                fs.locked.clear();
                fs.readOnly.clear();
            },
        };
        bad_input::CheckFileStateRow(row, world, Reader(fs), actions);
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// A line grows past what the 32-bit agent can hold while the settings file
// is read: memory runs out (std::bad_alloc) on a line of hundreds of MB, or
// the line passes the longest string (std::length_error).
TEST(BadInput, SettingsLineTooLongToHold) {
    const struct {
        const char* what;
        std::function<void()> overflow;
    } rows[] = {
        {"memory runs out", [] { throw std::bad_alloc(); }},
        {"longer than the longest string", [] { throw std::length_error("basic_string::_M_create"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FakeFileSystem fs;
        fs.readLimit = 16;
        fs.overLimit = row.overflow;
        const std::string settings(4096, 'x');
        fs.files[SettingsPath(kFolder)] = settings;
        FakeRegistryApi api = bad_input::FileTestRegistry();
        AgentWorld world(fs, api, kFolder);
        bad_input::CheckLineTooLongToHold(world);
        EXPECT_EQ(fs.files[SettingsPath(kFolder)], settings);
        EXPECT_FALSE(fs.files.count(SettingsTempPath(kFolder)));
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// Language pack values that name no readable file leave the built-in texts;
// the start goes on without a message.
TEST(BadInput, LanguagePackNamesThatAreNoLanguageFile) {
    const std::string pack = "[Agent.Program]\r\nMenu12.Caption = Konec\r\n";
    struct Row {
        const char* what;
        std::string name;
        bool loaded;
    };
    const Row rows[] = {
        {"a folder", "packs", false},
        {"a missing file", "missing.lng", false},
        {"a file locked by another program", "locked.lng", false},
        {"a file in a subfolder", "packs\\cz.lng", true},
        {"empty: the built-in texts", "", false},
        {"\"Main\" and a blank: a file of that name", "Main ", false},
        {"10,000 characters", std::string(10000, 'p'), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FakeFileSystem fs;
        fs.folders.insert("C:\\DUR\\packs");
        fs.files["C:\\DUR\\packs"];
        fs.files["C:\\DUR\\packs\\cz.lng"] = pack;
        fs.files["C:\\DUR\\locked.lng"] = pack;
        fs.locked.insert("C:\\DUR\\locked.lng");
        auto lines = DefaultSettingsLines(kFolder);
        lines[11] = "LanguagePack = " + row.name;
        const std::string settings = bad_input::Join(lines);
        fs.files[SettingsPath(kFolder)] = settings;
        FakeRegistryApi api = bad_input::FileTestRegistry();
        AgentWorld world(fs, api, kFolder);

        ASSERT_TRUE(world.Start());
        EXPECT_TRUE(world.boxes.shown.empty());
        EXPECT_EQ(world.main.menu().Caption(MenuItem::mnuTrayClose), row.loaded ? "Konec" : "&Close");
        EXPECT_EQ(fs.files[SettingsPath(kFolder)], settings);
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// Registry data of every shape under the WinAmp key: the button is enabled
// unless the read gives "Error"; nothing crashes on odd types or sizes.
TEST(BadInput, PlayerKeyDataOfEveryShape) {
    const std::uint32_t number = 1;
    struct Row {
        const char* what;
        bool present;
        std::uint32_t type;
        std::string data;
        bool enabled;
    };
    const Row rows[] = {
        {"254 characters", true, platform::reg::kTypeString, std::string(254, 'w') + '\0', true},
        {"255 characters", true, platform::reg::kTypeString, std::string(255, 'w') + '\0', false},
        {"10,000 characters", true, platform::reg::kTypeString, std::string(10000, 'w') + '\0', false},
        {"REG_DWORD", true, platform::reg::kTypeDword, std::string(reinterpret_cast<const char*>(&number), 4), true},
        {"REG_BINARY with NULs", true, platform::reg::kTypeBinary, std::string("\0\0\x01\0", 4), true},
        {"REG_BINARY of only blanks", true, platform::reg::kTypeBinary, std::string(255, ' '), true},
        {"REG_EXPAND_SZ", true, platform::reg::kTypeExpandString, std::string("%ProgramFiles%\\w.exe\0", 21), true},
        {"zero bytes", true, platform::reg::kTypeString, "", true},
        {"no default value", false, 0, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FakeFileSystem fs;
        fs.files[SettingsPath(kFolder)] = bad_input::Default(kFolder);
        FakeRegistryApi api = bad_input::FileTestRegistry();
        auto& values = api.keys[FakeRegistryApi::KeyName(0x80000000, bad_input::kWinAmpKey)];
        values.clear();
        if (row.present) values[""] = {row.type, row.data};
        AgentWorld world(fs, api, kFolder);
        ASSERT_TRUE(world.Start());
        FakeDialogState& finder = world.OpenFinder();
        EXPECT_EQ(finder.enabled[mp3play::kCmd1], row.enabled);
        finder.Click(mp3play::kCmd1);
        EXPECT_EQ(world.boxes.shown.size(), row.enabled ? 2u : 1u);
        EXPECT_EQ(bad_input::SplitLines(fs.files[SettingsPath(kFolder)]).at(kMp3PlayerLine.number - 1),
                  row.enabled ? "MP3Player = WinAmp" : "MP3Player = -[0]-");
        EXPECT_EQ(api.openKeys, 0);
    }
}

}  // namespace
