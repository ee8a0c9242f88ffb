// Bad input under Wine, through the agent's own start-up, "Launch on
// Startup" command, language scan and MP3 player finder, over the real file
// system and registry: what the user sees, and that nothing is lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TestFolder.h"
#include "WineAgentWorld.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"

namespace {

using AgentWorld = WineAgentWorld;
using bad_input::Join;

using bad_input::FileTestRegistry;

// Returns nullopt when GetFileAttributesA fails, and the whole file otherwise, so the row checks
// can tell a settings file that is gone from one that was emptied.
std::optional<std::string> ReadIfPresent(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return ReadBytes(path);
}

// `number` counts from 1, so 12 replaces lines[11]; at() throws std::out_of_range for a number
// outside the default lines rather than writing past them.
std::string SettingsWith(const std::string& folder, int number, const std::string& line) {
    auto lines = DefaultSettingsLines(folder);
    lines.at(number - 1) = line;
    return Join(lines);
}

// Each row gets a fresh folder, file system, registry and world, so no state from one row carries
// into the next.
TEST(BadInputWin, SettingsFilesOfEveryShape) {
    for (const auto& row : bad_input::kSettingsRows) {
        SCOPED_TRACE(row.what);
        TestFolder folder;
        WriteBytes(SettingsPath(folder.Path()), row.bytes(folder.Path()));
        Win32FileSystem fs;
        FakeRegistryApi api = FileTestRegistry();
        AgentWorld world(fs, api, folder.Path());
        bad_input::CheckSettingsRow(row, world, ReadIfPresent);
    }
}

// FNV-1a over bytes given in pieces.
struct Fnv {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) value = (value ^ c) * 1099511628211ull;
    }
};

// 200 MB: the 16 lines (with the given lines 13 and 16), then lines of the
// main program's own; handed out in pieces of about 1 MB.
template <class Sink>
void Generate200MB(const std::string& folder, const std::string& line13, const std::string& line16, Sink sink) {
    auto lines = DefaultSettingsLines(folder);
    lines[12] = line13;
    lines[15] = line16;
    sink(Join(lines));
    std::string block;
    // Each block line is "FillerN = ", 50 'f' and CRLF; "Filler0 = ..." is 62 bytes, and 16384
    // such lines with numbers of up to five digits come to about 1 MB.
    for (int i = 0; i < 16384; ++i) block += "Filler" + std::to_string(i) + " = " + std::string(50, 'f') + "\r\n";
    // Whole blocks are handed out until 200 MiB is reached, so the last one may overshoot; both
    // calls produce the same bytes, so the hashes stay comparable.
    for (std::size_t written = 0; written < (std::size_t{200} << 20); written += block.size()) sink(block);
}

std::uint64_t HashOfFile(const std::string& path) {
    Fnv hash;
    // If the open fails, ReadFile fails at once and the hash stays at the FNV offset basis, which
    // matches no real file.
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string block(1 << 20, '\0');
    DWORD read = 0;
    // ReadFile succeeding with 0 bytes read marks the end of the file.
    while (ReadFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &read, nullptr) && read > 0)
        hash.Add(std::string_view(block.data(), read));
    return hash.value;
}

TEST(BadInputWin, SettingsFileOf200MBIsReadAndRewrittenWhole) {
    TestFolder folder;
    const std::string ini = SettingsPath(folder.Path());
    {
        // The inner scope closes this handle, opened with no sharing, before the agent opens the
        // file.
        ScopedHandle file(CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file.Valid());
        Generate200MB(folder.Path(), "MP3Player = -[0]-", "StartUp = 0", [&](const std::string& piece) {
            DWORD written = 0;
            WriteFile(file.Get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
        });
    }
    Fnv expected;
    Generate200MB(folder.Path(), "MP3Player = WinAmp", "StartUp = 1",
                  [&](const std::string& piece) { expected.Add(piece); });

    Win32FileSystem fs;
    FakeRegistryApi api = FileTestRegistry();
    AgentWorld world(fs, api, folder.Path());
    // DWORD subtraction gives the right elapsed time even if GetTickCount wraps in between.
    const DWORD begin = GetTickCount();
    ASSERT_TRUE(world.Start());
    world.main.MenuCommand(MenuItem::mnuOnStartup);
    world.OpenFinder().Click(mp3play::kCmd1);
    std::printf("start, one toggle and one save on 200 MB took %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - begin));

    EXPECT_TRUE(world.Checked());
    // The start's warning and then the notice that is not an error, checked on the next line.
    ASSERT_EQ(world.boxes.shown.size(), 2u) << world.boxes.shown.front().text;  // warning, notice
    EXPECT_FALSE(world.boxes.shown[1].error);
    EXPECT_EQ(HashOfFile(ini), expected.value);
    // After the rewrites, no temporary file may be left beside the settings file.
    EXPECT_EQ(GetFileAttributesA(SettingsTempPath(folder.Path()).c_str()), INVALID_FILE_ATTRIBUTES);
}

// 600 MB without a line end: one line that a 32-bit process cannot hold.
// The start reads what it can and goes on; the rewrites report the lack of
// memory and leave the file as it was.
TEST(BadInputWin, SettingsFileOfOneLineTooLongToHold) {
    TestFolder folder;
    const std::string ini = SettingsPath(folder.Path());
    // 600 blocks of 1 MiB of 'x' with no CR or LF make a single line of 600 MiB.
    const std::string block(1 << 20, 'x');
    Fnv expected;
    {
        ScopedHandle file(CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file.Valid());
        for (int i = 0; i < 600; ++i) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(file.Get(), block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
            // Hashing the same blocks as they are written gives the value the file must still have
            // once the rewrites have given up.
            expected.Add(block);
        }
    }
    Win32FileSystem fs;
    FakeRegistryApi api = FileTestRegistry();
    AgentWorld world(fs, api, folder.Path());
    const DWORD begin = GetTickCount();
    bad_input::CheckLineTooLongToHold(world);
    std::printf("start, one toggle and one save on one line of 600 MB took %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - begin));
    // The file must be byte for byte what was written before the agent ran.
    EXPECT_EQ(HashOfFile(ini), expected.value);
    EXPECT_EQ(GetFileAttributesA(SettingsTempPath(folder.Path()).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(BadInputWin, LanguagePackNamesThatAreNoLanguageFile) {
    // Two sections, so a pack that loads changes both the tray menu caption and the finder's
    // window caption.
    const std::string pack =
        "[Agent.Program]\r\nMenu12.Caption = Konec\r\n\r\n[Agent.M3Player.Window]\r\n"
        "Window.Caption = Hudba\r\n";
    struct Row {
        const char* what;
        std::string name;  // the LanguagePack value
        bool loaded;       // texts come from `pack`
    };
    const Row rows[] = {
        {"a folder", "packs", false},
        {"a folder with a backslash", "packs\\", false},
        {"CON", "CON", false},
        {"NUL", "NUL", false},
        {"AUX", "AUX", false},
        {"COM1", "COM1", false},
        {"com1.lng", "com1.lng", false},
        {"CONIN$", "CONIN$", false},
        {"NUL: with a colon", "NUL:", false},
        {"COM1: with a colon", "COM1:", false},
        {"CON: with a colon", "CON:", false},
        {"LPT1 with a blank and an extension", "LPT1 .lng", false},
        {"a device in a folder", "packs\\LPT1.txt", false},
        {"a wildcard", "*.lng", false},
        {"a name cut by a NUL byte", std::string("cz.lng\0.txt", 11), false},
        {"300 characters", std::string(300, 'p'), false},
        {"a file in a subfolder", "packs\\cz.lng", true},
        {"..\\ to a file beside the program folder: the name is relative to the program folder", "..\\cz.lng", true},
        {"..\\ to nothing", "..\\..\\..\\..\\missing.lng", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestFolder outer;
        const std::string folder = outer.File("program");
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((folder + "\\packs").c_str(), nullptr));
        // These decoys sit where a misread name would land, so a name cut short, a wildcard or a
        // device prefix that loads anything shows up as "Konec".
        WriteBytes(folder + "\\packs\\cz.lng", pack);
        WriteBytes(folder + "\\cz.lng", pack);  // what a name cut at its NUL would find
        WriteBytes(folder + "\\a.lng", pack);   // what the wildcard would find
        WriteBytes(outer.File("cz.lng"), pack);
        const std::string settings = SettingsWith(folder, 12, "LanguagePack = " + row.name);
        WriteBytes(SettingsPath(folder), settings);

        Win32FileSystem fs;
        FakeRegistryApi api = FileTestRegistry();
        AgentWorld world(fs, api, folder);
        ASSERT_TRUE(world.Start());
        // The value is kept exactly as written, even when no pack is loaded from it.
        EXPECT_EQ(world.shared.LanguagePack, row.name);
        EXPECT_EQ(world.main.menu().Caption(MenuItem::mnuTrayClose), row.loaded ? "Konec" : "&Close");
        EXPECT_EQ(world.OpenFinder().caption, row.loaded ? "DURAgent - Hudba" : "DURAgent - Find MP3 player");
        // A bad pack name adds no box of its own; only the finder's warning appears.
        ASSERT_EQ(world.boxes.shown.size(), 1u);  // only the finder's warning
        EXPECT_FALSE(world.boxes.shown[0].error);
        // Reading the pack must not rewrite the settings file.
        EXPECT_EQ(ReadBytes(SettingsPath(folder)), settings);
    }
}

// The real file system, but the settings file is deleted once it has been
// tested twice (the start finds it, then it is gone when it is read), or its
// first opening is refused.
class FlakyFileSystem : public platform::FileSystem {
public:
    // Only OpenForRead on the one settings path is altered; every other path and call goes
    // straight to real_.
    FlakyFileSystem(std::string path, bad_input::FileState state) : path_(std::move(path)), state_(state) {}
    platform::ErrorCode OpenForRead(const std::string& path, std::unique_ptr<platform::InputFile>& file) override {
        if (path == path_) {
            // opens_ counts only opens of path_, and it is the count that picks when to refuse or
            // delete.
            ++opens_;
            if (state_ == bad_input::FileState::ReadRefusedOnce && opens_ == 1) return ERROR_ACCESS_DENIED;
            // Each test opens the file; the third opening is the read.
            if (state_ == bad_input::FileState::DeletedBetweenTestAndRead && opens_ == 3) DeleteFileA(path.c_str());
        }
        return real_.OpenForRead(path, file);
    }
    platform::ErrorCode OpenToReplace(const std::string& path, std::unique_ptr<platform::InputFile>& file) override {
        return real_.OpenToReplace(path, file);
    }
    platform::ErrorCode CreateNew(const std::string& path, std::unique_ptr<platform::OutputFile>& file) override {
        return real_.CreateNew(path, file);
    }
    platform::ErrorCode ReadPermissions(const std::string& path, platform::PermissionList& list) override {
        return real_.ReadPermissions(path, list);
    }
    platform::ErrorCode ReadSecurity(const std::string& path, platform::Security& security) override {
        return real_.ReadSecurity(path, security);
    }
    platform::ErrorCode WritePermissions(const std::string& path, const platform::PermissionList& list) override {
        return real_.WritePermissions(path, list);
    }
    platform::ErrorCode OverwritePlainFile(const std::string& path,
                                           std::unique_ptr<platform::OutputFile>& file) override {
        return real_.OverwritePlainFile(path, file);
    }
    platform::ErrorCode Attributes(const std::string& path, std::uint32_t& attributes) override {
        return real_.Attributes(path, attributes);
    }
    platform::ErrorCode SetAttributes(const std::string& path, std::uint32_t attributes) override {
        return real_.SetAttributes(path, attributes);
    }
    void Pause(unsigned milliseconds) override { real_.Pause(milliseconds); }
    platform::ErrorCode Length(const std::string& path, std::uint64_t& length) override {
        return real_.Length(path, length);
    }
    platform::ErrorCode Replace(const std::string& source, const std::string& target) override {
        return real_.Replace(source, target);
    }
    platform::ErrorCode Remove(const std::string& path) override { return real_.Remove(path); }
    platform::ErrorCode FindNormalFile(const std::string& path, std::string& storedName) override {
        return real_.FindNormalFile(path, storedName);
    }

private:
    Win32FileSystem real_;
    std::string path_;
    bad_input::FileState state_;
    // Starts at 0, so the first open of path_ makes it 1.
    int opens_ = 0;
};

TEST(BadInputWin, SettingsFileReadOnlyLockedOrDeleted) {
    for (const auto& row : bad_input::kFileStateRows) {
        SCOPED_TRACE(row.what);
        TestFolder folder;
        const std::string ini = SettingsPath(folder.Path());
        WriteBytes(ini, bad_input::FileStateSettings(folder.Path()));
        FlakyFileSystem fs(ini, row.state);
        FakeRegistryApi api = FileTestRegistry();
        AgentWorld world(fs, api, folder.Path());

        // Declared outside the lambdas so the exclusive handle outlives the second action and
        // stays held until the third one closes it.
        ScopedHandle lock;
        bad_input::FileStateActions actions{
            [&] { SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY); },
            [&] {
                lock = ScopedHandle(
                    CreateFileA(ini.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                ASSERT_TRUE(lock.Valid());
            },
            [&] {
                lock.Close();
                // Clears the read-only attribute set by the first action, after the lock has been
                // released.
                SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
            },
        };
        bad_input::CheckFileStateRow(row, world, ReadIfPresent, actions);
    }
}

}  // namespace
