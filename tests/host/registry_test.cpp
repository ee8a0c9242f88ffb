/*
 * Drives Registry through a fake registry API and fake message boxes. The tests check the lookup
 * of root names, the splitting of key paths, how a read value is shaped, reading a value whole,
 * and writing. After every call the fake's count of open keys must be back to zero, even when the
 * API throws. The fixture builds one Registry over its own fakes, so each row seeds api.keys
 * before it reads. Tests that need odd API behaviour subclass FakeRegistryApi, override QueryValue
 * or SetValue and build their own Registry over it.
 */
#include <gtest/gtest.h>

#include <new>

#include "FakeMessageBoxes.h"
#include "FakeRegistry.h"
#include "registry/Registry.h"

namespace {

// kRun is the path as callers pass it. kRunKey is the same key in the form the fake indexes it,
// with the root given as its number.
const char kRun[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunKey[] = "80000002\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Members are built in declaration order, so api and boxes exist before registry takes them.
struct RegistryTest : ::testing::Test {
    FakeRegistryApi api;
    FakeMessageBoxes boxes;
    Registry registry{api, boxes};
};

}  // namespace

// Only the seven exact upper-case names map to a root key. Another case, an abbreviation, an empty
// name or a trailing blank all give 0.
TEST(RootKeyFromName, KnowsTheSevenRootsExactly) {
    const struct {
        const char* name;
        platform::RegistryKey key;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", 0x80000000},
        {"HKEY_CURRENT_USER", 0x80000001},
        {"HKEY_LOCAL_MACHINE", 0x80000002},
        {"HKEY_USERS", 0x80000003},
        {"HKEY_PERFORMANCE_DATA", 0x80000004},
        {"HKEY_CURRENT_CONFIG", 0x80000005},
        {"HKEY_DYN_DATA", 0x80000006},
        {"HKEY_Local_Machine", 0},
        {"HKCU", 0},
        {"", 0},
        {"HKEY_USERS ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RootKeyFromName(c.name), c.key) << c.name;
}

// A split that succeeds sets root, which is 0 for an unknown name such as "HKEY_Current_User", and
// leaves only the sub-key in path. A lone root gives an empty sub-key. A split that fails leaves
// both untouched and shows exactly one "Incorrect Format" box naming the path.
TEST_F(RegistryTest, SplitKeyPathTakesTheRootBeforeTheFirstBackslash) {
    const struct {
        std::string path;
        bool ok;
        platform::RegistryKey root;
        std::string sub;
    } cases[] = {
        {kRun, true, 0x80000002, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"},
        {"HKEY_CURRENT_USER", true, 0x80000001, ""},
        {"HKEY_Current_User\\x", true, 0, "x"},
        {"HKEY_CLASSES_ROOT\\a\\\\b", true, 0x80000000, "a\\\\b"},
        {"hkey_current_user\\x", false, 7, "hkey_current_user\\x"},
        {"Software\\x", false, 7, "Software\\x"},
        {"HKEY_CURRENT_USER\\x\\", false, 7, "HKEY_CURRENT_USER\\x\\"},
        {"", false, 7, ""},
    };
    for (const auto& c : cases) {
        // Clearing the boxes lets each row count only its own message.
        boxes.shown.clear();
        std::string path = c.path;
        // Seeding 7 shows that a failed split leaves root alone.
        platform::RegistryKey root = 7;
        EXPECT_EQ(registry.SplitKeyPath(path, root), c.ok) << c.path;
        EXPECT_EQ(root, c.root) << c.path;
        EXPECT_EQ(path, c.sub) << c.path;
        ASSERT_EQ(boxes.shown.size(), c.ok ? 0u : 1u) << c.path;
        if (!c.ok) {
            EXPECT_EQ(boxes.shown[0].text, "Incorrect Format:\n\n" + c.path);
            EXPECT_EQ(boxes.shown[0].title, "DURAgent");
        }
    }
}

// RegReadString trims leading blanks, keeps trailing ones and drops one trailing NUL. Four bytes
// "AB\0\0" therefore become "AB\0", and two binary bytes with no NUL stay whole. A value of 255
// characters or more gives "Error".
TEST_F(RegistryTest, ReadShapesTheValue) {
    using V = FakeRegistryApi::Value;
    const struct {
        const char* name;
        V value;
        std::string result;
    } cases[] = {
        {"string", {1, std::string("C:\\a.exe\0", 9)}, "C:\\a.exe"},
        {"leading blanks removed", {1, std::string("  abc\0", 6)}, "abc"},
        {"trailing blanks kept", {1, std::string("abc  \0", 6)}, "abc  "},
        {"empty string", {1, std::string("\0", 1)}, ""},
        {"zero length", {1, ""}, ""},
        {"stored without its NUL keeps its last character", {1, "abc"}, "abc"},
        {"254 characters", {1, std::string(254, 'x') + '\0'}, std::string(254, 'x')},
        {"255 characters", {1, std::string(255, 'x') + '\0'}, "Error"},
        {"10000 characters", {1, std::string(10000, 'x') + '\0'}, "Error"},
        {"DWORD bytes as text", {4, std::string("AB\0\0", 4)}, std::string("AB\0", 3)},
        {"binary", {3, "\x01\x02"}, "\x01\x02"},
        {"expandable string", {2, std::string("%TEMP%\0", 7)}, "%TEMP%"},
        {"only blanks", {1, "   "}, ""},
    };
    for (const auto& c : cases) {
        api.keys[kRunKey]["DURAgent"] = c.value;
        EXPECT_EQ(registry.RegReadString(kRun, "DURAgent"), c.result) << c.name;
        EXPECT_EQ(api.openKeys, 0) << c.name;
        // Each read opens its key with read access only.
        EXPECT_EQ(api.accesses.back(), platform::reg::kKeyRead);
    }
}

// The whole read takes a value at the size the registry tells, whatever its
// length; the 255-character reader still refuses what does not fit.
TEST_F(RegistryTest, WholeReadTakesTheValueAtItsOwnSize) {
    using V = FakeRegistryApi::Value;
    // 4 + 273 + 14 + 9 characters make the 300 that the assertion pins.
    const std::string longPath = "\"C:\\" + std::string(273, 'd') + "\\DURAgent.exe\" -startup";
    ASSERT_EQ(longPath.size(), 300u);
    const struct {
        const char* name;
        V value;
        std::string whole, buffered;
    } cases[] = {
        {"254 characters", {1, std::string(254, 'x') + '\0'}, std::string(254, 'x'), std::string(254, 'x')},
        {"255 characters", {1, std::string(255, 'x') + '\0'}, std::string(255, 'x'), "Error"},
        {"a Run value of 300 characters", {1, longPath + '\0'}, longPath, "Error"},
        {"10000 characters, blanks around",
         {1, "  " + std::string(9996, 'x') + "  " + '\0'},
         std::string(9996, 'x') + "  ",
         "Error"},
        {"short", {1, std::string("abc\0", 4)}, "abc", "abc"},
        {"empty string", {1, std::string("\0", 1)}, "", ""},
    };
    // Both readers read the same value. The whole reader also trims leading blanks and keeps
    // trailing ones, and only the buffered reader refuses 255 characters and more.
    for (const auto& c : cases) {
        api.keys[kRunKey]["DURAgent"] = c.value;
        EXPECT_EQ(registry.RegReadWholeString(kRun, "DURAgent"), c.whole) << c.name;
        EXPECT_EQ(api.openKeys, 0) << c.name;
        EXPECT_EQ(registry.RegReadString(kRun, "DURAgent"), c.buffered) << c.name;
    }
    // A missing value and a missing key both give "Error".
    EXPECT_EQ(registry.RegReadWholeString(kRun, "Missing"), "Error");
    EXPECT_EQ(registry.RegReadWholeString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "DURAgent"), "Error");
    EXPECT_EQ(api.openKeys, 0);
}

// A value that grows between the queries is asked for again at its new size;
// a registry that keeps saying "more" without a larger size is not asked for ever.
TEST(RegistryWholeRead, FollowsAGrowingValueAndGivesUpOnANonsenseSize) {
    // The first growTimes queries each put growBy more characters in front of the stored value
    // before answering, so the size the reader was told is stale by its next query. sizeNeverGrows
    // answers "more data" without touching size.
    struct GrowingApi : FakeRegistryApi {
        std::size_t growBy = 0;  // characters added before each of the first `growTimes` queries
        int growTimes = 0;
        bool sizeNeverGrows = false;
        int queries = 0;
        platform::ErrorCode QueryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type,
                                       char* data, std::uint32_t& size) override {
            ++queries;
            auto& value = keys[kRunKey]["DURAgent"].data;
            // Growing at the front keeps the final "v" last, so a complete read can be seen.
            if (queries <= growTimes) value.insert(0, growBy, 'g');
            if (sizeNeverGrows) return platform::error::kMoreData;  // size left as the buffer's
            return FakeRegistryApi::QueryValue(key, name, type, data, size);
        }
    };
    const struct {
        const char* name;
        std::size_t growBy;
        int growTimes;
        bool sizeNeverGrows;
        std::string result;
        int queries;
    } cases[] = {
        {"grows twice: read on the third query", 100, 2, false, std::string(500, 'g') + "v", 3},
        {"grows at every query: given up after four", 1000, 100, false, "Error", 4},
        {"more data, same size: given up at once", 0, 0, true, "Error", 1},
    };
    // Trace of the first row: 301 characters grow to 401 at the first query and 501 at the second,
    // and the third query reads them, so the result is 500 g's and "v" after 3 queries.
    for (const auto& c : cases) {
        GrowingApi api;
        api.keys[kRunKey]["DURAgent"] = {1, std::string(300, 'g') + "v" + '\0'};
        api.growBy = c.growBy;
        api.growTimes = c.growTimes;
        api.sizeNeverGrows = c.sizeNeverGrows;
        FakeMessageBoxes boxes;
        Registry registry{api, boxes};
        EXPECT_EQ(registry.RegReadWholeString(kRun, "DURAgent"), c.result) << c.name;
        EXPECT_EQ(api.queries, c.queries) << c.name;
        EXPECT_EQ(api.openKeys, 0) << c.name;
    }
}

// A missing value or a missing key gives "Error". An unknown root gives an empty string and opens
// nothing. A malformed path gives "Error" with one message box, and also opens nothing.
TEST_F(RegistryTest, ReadFailures) {
    api.keys[kRunKey]["Other"] = {1, std::string("x\0", 2)};
    EXPECT_EQ(registry.RegReadString(kRun, "DURAgent"), "Error");  // missing value
    EXPECT_EQ(api.openKeys, 0);
    EXPECT_EQ(registry.RegReadString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "x"), "Error");
    const std::size_t opens = api.opened.size();
    EXPECT_EQ(registry.RegReadString("HKEY_NOWHERE\\x", "x"), "");  // unknown root: nothing opened
    EXPECT_EQ(api.opened.size(), opens);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(registry.RegReadString("HKLM\\x", "x"), "Error");  // malformed: message, nothing opened
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(api.opened.size(), opens);
}

// An empty sub-key reads the root key itself; the name opened is the empty sub-key.
TEST_F(RegistryTest, ReadsTheRootKeyItselfWithAnEmptySubKey) {
    api.keys["80000001"][""] = {1, std::string("root\0", 5)};
    EXPECT_EQ(registry.RegReadString("HKEY_CURRENT_USER", ""), "root");
    EXPECT_EQ(api.opened.back(), "");
}

// Each write stores a string-typed value ending in one NUL, so "" is stored as the NUL alone, and
// reading it back gives the same text with its trailing blank.
TEST_F(RegistryTest, WriteStoresAStringWithItsNulThatReadsBackWhole) {
    api.keys[kRunKey];
    for (const std::string value : {"abc", "", "C:\\Tools\\Agent\\Tray.exe -startup", "ends with blank "}) {
        EXPECT_TRUE(registry.RegWriteString(kRun, "DURAgent", value));
        const auto& stored = api.keys[kRunKey]["DURAgent"];
        EXPECT_EQ(stored.type, platform::reg::kTypeString);
        EXPECT_EQ(stored.data, value + '\0');
        EXPECT_EQ(registry.RegReadString(kRun, "DURAgent"), value);
        EXPECT_EQ(api.openKeys, 0);
    }
}

// A missing key is never created, and only the malformed path shows a message. The single entry in
// api.keys proves that no key was added.
TEST_F(RegistryTest, WriteCreatesNothingAndReportsNothing) {
    EXPECT_FALSE(registry.RegWriteString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "v", "x"));
    EXPECT_FALSE(registry.RegWriteString("HKEY_NOWHERE\\x", "v", "x"));
    api.keys[kRunKey];
    api.denyWrite = true;
    EXPECT_FALSE(registry.RegWriteString(kRun, "DURAgent", "x"));
    EXPECT_EQ(api.keys.size(), 1u);
    EXPECT_TRUE(api.keys[kRunKey].empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(registry.RegWriteString("bad\\", "v", "x"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Each row gets a fresh fake so that a refusal or a set status cannot carry over. A refused root
// matters only when it is the key's own root.
TEST_F(RegistryTest, WriteTellsWhetherTheValueWasStored) {
    struct Case {
        const char* what;
        const char* path;
        platform::RegistryKey refusedRoot;  // 0: none
        platform::ErrorCode setStatus;
        bool took;
    };
    const Case cases[] = {
        {"stored", kRun, 0, 0, true},
        {"key missing", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", 0, 0, false},
        {"machine-wide key refused", kRun, 0x80000002, 0, false},
        {"a refusal elsewhere does not matter", kRun, 0x80000001, 0, true},
        {"set refused", kRun, 0, 5, false},
        {"unknown root", "HKEY_NOWHERE\\x", 0, 0, false},
        {"malformed path", "HKLM\\x", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRegistryApi fresh;
        fresh.keys[kRunKey];
        if (c.refusedRoot) fresh.writeRefusedRoots.insert(c.refusedRoot);
        fresh.setStatus = c.setStatus;
        Registry writer(fresh, boxes);
        EXPECT_EQ(writer.RegWriteString(c.path, "DURAgent", "x"), c.took);
        EXPECT_EQ(fresh.keys[kRunKey].count("DURAgent"), c.took ? 1u : 0u);
        EXPECT_EQ(fresh.openKeys, 0);
    }
}

// A read or write that throws (out of memory, say) still closes its key.
TEST(RegistryKeys, AKeyIsClosedWhenItsReadOrWriteThrows) {
    // Both calls throw after the key is open. openKeys back at 0 and two opens recorded show that
    // each key was closed as the exception left.
    struct ThrowingApi : FakeRegistryApi {
        platform::ErrorCode QueryValue(platform::RegistryKey, const std::string&, std::uint32_t&, char*,
                                       std::uint32_t&) override {
            throw std::bad_alloc();
        }
        platform::ErrorCode SetValue(platform::RegistryKey, const std::string&, std::uint32_t, const char*,
                                     std::uint32_t) override {
            throw std::bad_alloc();
        }
    } api;
    // The key must exist so that the open succeeds and the throw comes from inside the open key.
    api.keys[FakeRegistryApi::KeyName(0x80000001, "Software\\Test")];
    FakeMessageBoxes boxes;
    Registry registry{api, boxes};
    EXPECT_THROW((void)registry.RegReadString("HKEY_CURRENT_USER\\Software\\Test", "v"), std::bad_alloc);
    EXPECT_EQ(api.openKeys, 0);
    EXPECT_THROW((void)registry.RegWriteString("HKEY_CURRENT_USER\\Software\\Test", "v", "x"), std::bad_alloc);
    EXPECT_EQ(api.openKeys, 0);
    EXPECT_EQ(api.opened.size(), 2u);
}
