// The registry layer against Wine's real registry, under a key of the tests'
// own below HKEY_CURRENT_USER\Software.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeMessageBoxes.h"
#include "FakeRegistry.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"
#include "registry/Registry.h"
#include "shell/StartupRegistration.h"

namespace {

namespace reg = platform::reg;

// The predefined HKEY_CURRENT_USER handle in the layer's own key type, so the layer's OpenKey can
// open paths below it.
const platform::RegistryKey kCurrentUser = reinterpret_cast<platform::RegistryKey>(HKEY_CURRENT_USER);

// Each test gets a fresh key named with the process id, so two runs of the test program at once
// never share values; SetUp creates it and TearDown closes the handle and then deletes the key and
// all below it.
class Win32RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        subKey_ = "Software\\DURAgentWinTests-" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, subKey_.c_str());
    }

    // Stores a value directly, as another program would.
    void Store(const char* name, DWORD type, const void* data, DWORD size) {
        // An ASSERT in a helper returns only from the helper, so the test goes on after a failed
        // store.
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    // Opens the tests' key through the layer under test; on failure the EXPECT records it and the
    // key returned is 0.
    platform::RegistryKey Open(std::uint32_t access) {
        platform::RegistryKey opened = 0;
        EXPECT_EQ(api_.OpenKey(kCurrentUser, subKey_, access, opened), ERROR_SUCCESS);
        return opened;
    }

    // api_ is the layer under test; key_ is a raw handle to the same key, for stores and probes
    // that bypass the layer.
    std::string subKey_;
    HKEY key_ = nullptr;
    Win32Registry api_;
};

TEST_F(Win32RegistryTest, OpenKeyOfAMissingKeyFailsAndCreatesNothing) {
    platform::RegistryKey opened = 0;
    EXPECT_EQ(api_.OpenKey(kCurrentUser, subKey_ + "\\Missing", reg::kKeyWrite, opened), ERROR_FILE_NOT_FOUND);
    // A failed open leaves the out key at 0.
    EXPECT_EQ(opened, 0u);
    HKEY probe = nullptr;
    // Probing with the raw API shows the layer created nothing on the way.
    EXPECT_EQ(RegOpenKeyExA(key_, "Missing", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
}

TEST_F(Win32RegistryTest, SetValueStoresExactlyTheBytesGiven) {
    const platform::RegistryKey key = Open(reg::kKeyWrite);
    // Three of the six characters: the size is passed on as given. (Windows
    // itself adds a NUL when the byte after the counted data is one.)
    ASSERT_EQ(api_.SetValue(key, "Player", reg::kTypeString, "abcdef", 3), ERROR_SUCCESS);
    EXPECT_EQ(api_.CloseKey(key), ERROR_SUCCESS);

    DWORD type = 0;
    char data[16] = {};
    DWORD size = sizeof data;
    // Read back through the wide call, the bytes show the stored form: three characters take 6
    // bytes of UTF-16, and size comes back as 6.
    ASSERT_EQ(RegQueryValueExW(key_, L"Player", nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(data, size), std::string("a\0b\0c\0", 6));  // stored as UTF-16, no NUL
}

TEST_F(Win32RegistryTest, QueryValueFillsTheBufferOrReportsMoreData) {
    struct Case {
        const char* what;
        std::string text;  // stored with its terminating NUL
        platform::ErrorCode status;
    };
    // The buffer below holds 255 bytes: 254 characters with the stored NUL fill it exactly, while
    // 255 with the NUL need 256 and give kMoreData.
    const Case cases[] = {
        {"empty", "", ERROR_SUCCESS},
        {"short", "abc", ERROR_SUCCESS},
        {"254 characters and NUL fill the buffer", std::string(254, 'x'), ERROR_SUCCESS},
        {"255 characters and NUL overflow it", std::string(255, 'y'), platform::error::kMoreData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size passed counts the terminator, so the NUL is part of the stored value.
        Store("Value", REG_SZ, c.text.c_str(), static_cast<DWORD>(c.text.size() + 1));
        const platform::RegistryKey key = Open(reg::kKeyRead);
        char buffer[255];
        std::uint32_t type = reg::kTypeString;
        std::uint32_t size = sizeof buffer;
        EXPECT_EQ(api_.QueryValue(key, "Value", type, buffer, size), c.status);
        // On success size is the stored length with its NUL, e.g. 4 for "abc".
        if (c.status == ERROR_SUCCESS) {
            EXPECT_EQ(size, c.text.size() + 1);
            EXPECT_EQ(std::string(buffer, size), c.text + '\0');
        }
        EXPECT_EQ(api_.CloseKey(key), ERROR_SUCCESS);
    }
}

TEST_F(Win32RegistryTest, QueryValueGivesTheBytesOfANumberAndItsType) {
    const DWORD number = 0x00636261;  // "abc" and a NUL in memory order
    Store("Number", REG_DWORD, &number, sizeof number);
    const platform::RegistryKey key = Open(reg::kKeyRead);
    char buffer[255];
    std::uint32_t type = reg::kTypeString;
    std::uint32_t size = sizeof buffer;
    ASSERT_EQ(api_.QueryValue(key, "Number", type, buffer, size), ERROR_SUCCESS);
    // The type passed in is replaced by the stored one, and the four bytes come back as stored,
    // not turned into text.
    EXPECT_EQ(type, reg::kTypeDword);
    EXPECT_EQ(std::string(buffer, size), std::string("abc\0", 4));
    // A missing value gives ERROR_FILE_NOT_FOUND even with type and size left over from the read
    // above.
    EXPECT_EQ(api_.QueryValue(key, "Missing", type, buffer, size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(api_.CloseKey(key), ERROR_SUCCESS);
}

}  // namespace

// The core's Registry module over the real registry.
class RegistryOverWin32Test : public Win32RegistryTest {
protected:
    // The path form the Registry module takes: a root name, a backslash, then the subkey.
    std::string KeyPath() const { return "HKEY_CURRENT_USER\\" + subKey_; }

    FakeMessageBoxes boxes_;
    // registry_ is declared after boxes_ and after the base's api_, so both exist when it is
    // built; any box it shows lands in boxes_.shown, which the tests expect to stay empty.
    Registry registry_{api_, boxes_};
};

TEST_F(RegistryOverWin32Test, WrittenStringReadsBack) {
    EXPECT_TRUE(registry_.RegWriteString(KeyPath(), "DURAgent", "abc"));
    EXPECT_EQ(registry_.RegReadString(KeyPath(), "DURAgent"), "abc");
    // An empty value name writes and reads the key's default value.
    EXPECT_TRUE(registry_.RegWriteString(KeyPath(), "", "default value"));
    EXPECT_EQ(registry_.RegReadString(KeyPath(), ""), "default value");
    EXPECT_TRUE(boxes_.shown.empty());
}

// The whole read asks the registry for a value's size and takes it whole;
// the 255-character read still gives "Error" for it.
TEST_F(RegistryOverWin32Test, AWholeReadTakesALongValueAtTheSizeTheRegistryTells) {
    // Lengths below the plain read's 255-character limit, just over it, and far beyond it.
    for (std::size_t length : {254u, 300u, 10000u}) {
        SCOPED_TRACE(length);
        // The fixed parts take 27 characters, 4 before the filler and 23 after it, so e.g. a
        // length of 254 gets 227 'd's.
        const std::string value = "\"C:\\" + std::string(length - 27, 'd') + "\\DURAgent.exe\" -startup";
        ASSERT_EQ(value.size(), length);
        ASSERT_EQ(RegSetValueExA(key_, "DURAgent", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
        EXPECT_EQ(registry_.RegReadWholeString(KeyPath(), "DURAgent"), value);
        // The plain read gives the text only under 255 characters; at 300 and 10000 it gives
        // "Error".
        EXPECT_EQ(registry_.RegReadString(KeyPath(), "DURAgent"), length < 255 ? value : "Error");
    }
    EXPECT_EQ(registry_.RegReadWholeString(KeyPath(), "Missing"), "Error");
}

TEST_F(RegistryOverWin32Test, StoredValuesReadAsTheirTextOrError) {
    const DWORD number = 0x00636261;  // the bytes "abc" and a NUL
    struct Case {
        const char* what;
        DWORD type;
        std::string data;  // stored as it stands
        std::string read;
    };
    // Each case's bytes are stored as they stand: the zero-length case has no NUL at all, and the
    // blanks case shows leading blanks dropped by the read while trailing ones stay.
    const Case cases[] = {
        {"254 characters", REG_SZ, std::string(254, 'x') + '\0', std::string(254, 'x')},
        {"255 characters", REG_SZ, std::string(255, 'y') + '\0', "Error"},
        {"leading and trailing blanks", REG_SZ, std::string("  WinAmp  ") + '\0', "WinAmp  "},
        {"empty string", REG_SZ, std::string(1, '\0'), ""},
        {"zero length", REG_SZ, "", ""},
        {"number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number), "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round overwrites the same value, so each case reads only its own data.
        Store("Value", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        EXPECT_EQ(registry_.RegReadString(KeyPath(), "Value"), c.read);
    }
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(RegistryOverWin32Test, MissingKeysAndValuesReadAsErrorAndAreNotCreated) {
    EXPECT_EQ(registry_.RegReadString(KeyPath(), "Missing"), "Error");
    EXPECT_EQ(registry_.RegReadString(KeyPath() + "\\Missing", ""), "Error");
    // A write to a missing key fails instead of creating it, as the raw probe below confirms.
    EXPECT_FALSE(registry_.RegWriteString(KeyPath() + "\\Missing", "DURAgent", "abc"));
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExA(key_, "Missing", 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    // A root name in other case is no root: nothing is read.
    EXPECT_TRUE(registry_.RegWriteString(KeyPath(), "DURAgent", "abc"));
    // Such a path gives an empty string, not "Error", though the value was written just before.
    EXPECT_EQ(registry_.RegReadString("HKEY_Current_User\\" + subKey_, "DURAgent"), "");
    EXPECT_TRUE(boxes_.shown.empty());
}

// Start at logon where the machine-wide key cannot be written: the value lands
// under the user's key (here the tests' own) and reads back; the agent is
// never registered in both keys.
TEST_F(RegistryOverWin32Test, LogonValueLandsPerUserWhereTheMachineWideKeyRefuses) {
    // A key that does not exist refuses the write as HKEY_LOCAL_MACHINE
    // refuses a standard account (Wine runs everything as an administrator).
    const std::string refusedSubKey = "SOFTWARE\\DURAgentWinTests-none-" + std::to_string(GetCurrentProcessId());
    // refused names a key under HKEY_LOCAL_MACHINE that is never created, so a write there fails;
    // the end of the test checks it is still missing.
    const std::string refused = "HKEY_LOCAL_MACHINE\\" + refusedSubKey;
    HKEY machineKey = nullptr;
    // The Machine subkey below the tests' key is the writable machine key that the last three
    // cases pass to RunKeys.
    ASSERT_EQ(RegCreateKeyExA(key_, "Machine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &machineKey, nullptr),
              ERROR_SUCCESS);
    const std::string writable = KeyPath() + "\\Machine";
    const StartupValue own = StartupValueOf("C:\\Program Files\\DUR", "DURAgent");
    Win32FileSystem fs;
    // set clears the DURAgent value and, given text, stores it with its NUL; a null pointer leaves
    // the key without the value.
    const auto set = [](HKEY key, const char* value) {
        RegDeleteValueA(key, "DURAgent");
        if (value) {
            ASSERT_EQ(RegSetValueExA(key, "DURAgent", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                     static_cast<DWORD>(std::strlen(value) + 1)),
                      ERROR_SUCCESS);
        }
    };
    struct Case {
        const char* what;
        const std::string& machineKey;
        const char* machineBefore;  // nullptr: no value
        const char* userBefore;
        std::string machineAfter, userAfter;
    };
    // Each row gives both keys' values before the call and the values expected after it, where
    // "Error" means no value is there.
    const Case cases[] = {
        {"refused: the value lands per-user", refused, nullptr, nullptr, "Error", own.quoted},
        {"per-user present: the machine-wide key stays empty", writable, nullptr, own.quoted.c_str(), "Error",
         own.quoted},
        {"machine-wide present: the user's key stays empty", writable, "elsewhere.exe", nullptr, "elsewhere.exe",
         "Error"},
        {"neither: machine-wide", writable, nullptr, nullptr, own.quoted, "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(machineKey, c.machineBefore);
        set(key_, c.userBefore);

        // RunKeys takes the case's machine path and the tests' key as the user's; the callback
        // passed always returns true.
        RegisterAtLogon(registry_, fs, RunKeys{c.machineKey, KeyPath()}, own, [] { return true; });

        // In each case exactly one of the two keys ends up holding the agent's value.
        EXPECT_EQ(registry_.RegReadString(c.machineKey, "DURAgent"), c.machineAfter);
        EXPECT_EQ(registry_.RegReadString(KeyPath(), "DURAgent"), c.userAfter);
    }
    RegCloseKey(machineKey);
    HKEY probe = nullptr;
    // After all cases the refused key must still be missing, so the failed write created nothing
    // under HKEY_LOCAL_MACHINE.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, refusedSubKey.c_str(), 0, KEY_READ, &probe), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(boxes_.shown.empty());
}
