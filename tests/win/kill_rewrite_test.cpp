// A rewrite of a large settings file killed at random moments: afterwards
// "wexdur.ini" is byte for byte the old or the new content, never a mixture,
// and the next rewrite overwrites a "wexdur.bak" the killed one left. And
// another program that writes the file while the agent rewrites it many
// times loses none of its writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "TestFolder.h"
#include "platform/Failure.h"
#include "platform/win32/Win32FileSystem.h"
#include "settings/SettingsFile.h"

namespace {

constexpr DWORD kTimeoutMs = 60000;
constexpr int kKills = 40;
constexpr std::size_t kExtraLines = 300000;  // about 31 MB after the 16 default lines

// The settings file: the 16 default lines with `startUp` as line 16, then
// lines of the main program's own.
std::string LargeSettings(const std::string& folder, const char* startUp) {
    std::string text;
    text.reserve(kExtraLines * 104);
    auto lines = DefaultSettingsLines(folder);
    lines[kStartUpLine.number - 1] = startUp;
    for (const auto& line : lines) text += line + "\r\n";
    char line[128];
    for (std::size_t i = 0; i < kExtraLines; ++i) {
        std::snprintf(line, sizeof line, "Entry%06u = %060u the main program's own line\r\n", static_cast<unsigned>(i),
                      static_cast<unsigned>(i * 2654435761u));
        text += line;
    }
    return text;
}

std::uint64_t Hash(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A child program of this folder started on a folder, which sets an event
// when its work begins; killed by its handle when the test leaves it running.
class Child {
public:
    // `arguments` follow the folder; the event's name comes last.
    Child(const char* program, const std::string& folder, const std::string& arguments) {
        static int serial = 0;
        eventName_ = "DURAgentChildStarted-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
        started_ = CreateEventA(nullptr, TRUE, FALSE, eventName_.c_str());
        std::string command =
            "\"" + OwnFolder() + "\\" + program + "\" \"" + folder + "\" " + arguments + " event:" + eventName_;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            process_ = info.hProcess;
            CloseHandle(info.hThread);
        }
    }
    ~Child() {
        if (process_) {
            if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) Kill();
            CloseHandle(process_);
        }
        if (started_) CloseHandle(started_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return process_ != nullptr; }
    // True once the child is about to begin its first rewrite.
    bool WaitStarted() { return WaitForSingleObject(started_, kTimeoutMs) == WAIT_OBJECT_0; }
    // Terminates the child and waits until it is gone.
    bool Kill() {
        TerminateProcess(process_, 9);
        return WaitForSingleObject(process_, kTimeoutMs) == WAIT_OBJECT_0;
    }
    // Waits for the end; its exit code, or -1 on a timeout.
    long Wait() {
        if (WaitForSingleObject(process_, kTimeoutMs) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return static_cast<long>(code);
    }

private:
    std::string eventName_;
    HANDLE started_ = nullptr;
    HANDLE process_ = nullptr;
};

// rewrite_child.exe: `count` rewrites of line 16 (0: until killed), the first
// one writing `first`, "0" or "1".
class RewriteChild : public Child {
public:
    RewriteChild(const std::string& folder, int count, const char* first)
        : Child("rewrite_child.exe", folder, std::to_string(count) + " " + first) {}
};

TEST(KillDuringRewrite, SettingsFileIsAlwaysTheOldOrTheNewContent) {
    TestFolder folder;
    const std::string ini = SettingsPath(folder.Path());
    const std::string bak = SettingsTempPath(folder.Path());
    const std::string off = LargeSettings(folder.Path(), "StartUp = 0");
    const std::string on = LargeSettings(folder.Path(), "StartUp = 1");
    const std::uint64_t offHash = Hash(off);
    const std::uint64_t onHash = Hash(on);
    ASSERT_NE(offHash, onHash);
    WriteBytes(ini, off);

    // How long one rewrite takes, to spread the kills over it.
    const DWORD measureStart = GetTickCount();
    DWORD perRewriteMs = 0;
    {
        constexpr int kMeasured = 4;
        RewriteChild child(folder.Path(), kMeasured, "1");
        ASSERT_TRUE(child.Running());
        ASSERT_TRUE(child.WaitStarted());
        const DWORD begin = GetTickCount();
        ASSERT_EQ(child.Wait(), 0);
        perRewriteMs = (GetTickCount() - begin) / kMeasured;
    }
    ASSERT_EQ(Hash(ReadBytes(ini)), offHash);  // an even number of toggles
    ASSERT_FALSE(Exists(bak));
    std::printf("one rewrite of %zu bytes takes about %lu ms\n", off.size(), static_cast<unsigned long>(perRewriteMs));

    std::mt19937 random(20261212);
    std::uniform_int_distribution<DWORD> delay(0, perRewriteMs * 3 / 2 + 1);
    // Each child's first rewrite changes the file, so a kill inside it must
    // leave exactly the old or exactly the new content.
    bool isOn = false;
    int midRewrite = 0, foundOld = 0, foundNew = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            RewriteChild child(folder.Path(), 0, isOn ? "0" : "1");
            ASSERT_TRUE(child.Running());
            ASSERT_TRUE(child.WaitStarted());
            Sleep(delay(random));  // the random moment of the kill
            ASSERT_TRUE(child.Kill());
        }
        midRewrite += Exists(bak);
        const std::uint64_t hash = Hash(ReadBytes(ini));
        ASSERT_TRUE(hash == offHash || hash == onHash) << "wexdur.ini is neither the old nor the new content";
        const bool nowOn = hash == onHash;
        foundOld += nowOn == isOn;
        foundNew += nowOn != isOn;
        isOn = nowOn;
    }
    std::printf(
        "%d kills, %d of them in the middle of a rewrite (wexdur.bak present); afterwards wexdur.ini "
        "held the content from before the child %d times, a content that the child wrote %d times\n",
        kKills, midRewrite, foundOld, foundNew);
    // Without kills inside a rewrite this test would prove nothing.
    EXPECT_GT(midRewrite, 0);

    // A stale, longer wexdur.bak is overwritten, not appended to or left.
    const std::string before = ReadBytes(ini);
    WriteBytes(bak, before + before.substr(0, 4096));
    {
        RewriteChild child(folder.Path(), 1, isOn ? "0" : "1");
        ASSERT_TRUE(child.Running());
        ASSERT_EQ(child.Wait(), 0);
    }
    EXPECT_FALSE(Exists(bak));
    EXPECT_EQ(Hash(ReadBytes(ini)), isOn ? offHash : onHash);
    std::printf("whole test took %lu ms\n", static_cast<unsigned long>(GetTickCount() - measureStart));
}

// writer_child.exe counts the "LastChange" line up `count` times, each time
// taking the file with no sharing and waiting while the agent holds it, as a
// careful main program does; meanwhile the agent rewrites line 16 many times.
// Afterwards the file holds every count of the writer's and the agent's last
// value.
TEST(ConcurrentWriter, EveryWriteOfAnotherProgramIsKept) {
    constexpr int kWrites = 300;
    constexpr int kRewrites = 300;
    TestFolder folder;
    const std::string ini = SettingsPath(folder.Path());
    std::string text;
    for (const auto& line : DefaultSettingsLines(folder.Path())) text += line + "\r\n";
    WriteBytes(ini, text);
    Win32FileSystem fs;
    SettingsFile settings(fs, folder.Path());
    Child writer("writer_child.exe", folder.Path(), std::to_string(kWrites));
    ASSERT_TRUE(writer.Running());
    ASSERT_TRUE(writer.WaitStarted());
    int failed = 0;
    std::string last;
    for (int i = 0; i < kRewrites; ++i) {
        const std::string line = i % 2 == 0 ? "StartUp = 1" : "StartUp = 0";
        try {
            settings.ReplaceLine(kStartUpLine, line);
            last = line;
        } catch (const platform::Failure& failure) {
            ++failed;
            std::printf("rewrite %d failed: %s\n", i, failure.what());
        }
    }
    ASSERT_EQ(writer.Wait(), 0);
    const std::string after = ReadBytes(ini);
    std::printf("%d rewrites (%d failed) while another program made %d writes\n", kRewrites, failed, kWrites);
    EXPECT_NE(after.find("\r\nLastChange = " + std::to_string(kWrites) + "\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\r\n" + last + "\r\n"), std::string::npos) << after;
    EXPECT_LT(failed, kRewrites / 10);
    EXPECT_FALSE(Exists(SettingsTempPath(folder.Path())));
}

}  // namespace
