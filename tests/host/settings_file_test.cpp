/*
 * Tests the settings file over a fake file system. Create writes the sixteen default lines, but
 * only where there is no file or an empty one, and otherwise reports a failure naming the file.
 * Test is true only for a readable file with data. Read and ReadSettings pick LanguagePack and
 * StartUp out of their sections, and dosazení_neznámých fills in an empty pack. The fake counts
 * open files, pauses and operations, so tests can demand that every file is closed, lift a lock
 * after a set number of pauses, or fail a chosen read.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FakeFileSystem.h"
#include "settings/LineReader.h"
#include "settings/SettingsFile.h"

namespace {

const std::string kFolder = "C:\\Program Files\\DUR";
const std::string kIni = "C:\\Program Files\\DUR\\wexdur.ini";
// Create must never leave this backup file behind, whether it succeeds or fails.
const std::string kBak = "C:\\Program Files\\DUR\\wexdur.bak";

// With the empty line between the two sections these are the sixteen lines. The Path line is
// kFolder followed by "\modules\".
const char kDefaultFile[] =
    "[WEXdur]\r\nPrinthead = 1\r\nSizehead = 1\r\nPaper = 2\r\nTabs = 1\r\nExtrahead = 1\r\n"
    "Path = C:\\Program Files\\DUR\\modules\\\r\nSortName = 0\r\nIconUse = 0\r\nLastChange = 0\r\n"
    "GraphicMenu = 1\r\nLanguagePack = Main\r\nMP3Player = -[0]-\r\n\r\n[DURAgent]\r\nStartUp = 0\r\n";

// Parses text held in memory, without a file system.
SettingsFound Read(const std::string& text) {
    TextLines lines(text);
    return ReadSettings(lines);
}

}  // namespace

// The output must match kDefaultFile byte for byte, with every file closed afterwards.
TEST(ZaložitINI, WritesTheSixteenDefaultLinesWithCrLf) {
    FakeFileSystem fs;
    SettingsFile(fs, kFolder).Create();
    EXPECT_EQ(fs.files.at(kIni), kDefaultFile);
    EXPECT_FALSE(fs.files.count(kBak));
    EXPECT_EQ(fs.openFiles, 0);
}

TEST(ZaložitINI, RootFolderGetsOneBackslashInThePathLine) {
    FakeFileSystem fs;
    // The folder already ends in a backslash, so the Path line must not double it.
    SettingsFile(fs, "D:\\").Create();
    const std::string& text = fs.files.at("D:\\wexdur.ini");
    EXPECT_NE(text.find("\r\nPath = D:\\modules\\\r\n"), std::string::npos);
    EXPECT_EQ(DefaultSettingsLines("D:\\").size(), 16u);
}

// Each failure must throw platform::Failure with a non-zero number and a description naming the
// file at fault. The old empty settings file must stay and no backup may remain.
TEST(ZaložitINI, AFailureNamesTheFileLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        const char* name;
        bool lockIni;
        bool readOnlyBak;
    } cases[] = {
        {"settings file locked", true, false},
        {"a folder named wexdur.bak is in the way", false, true},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.files[kIni] = "";
        if (c.lockIni) fs.locked.insert(kIni);
        // A folder at the backup's path keeps that name from being used as a file.
        if (c.readOnlyBak) fs.folders.insert(kBak);  // a folder with files in it
        try {
            SettingsFile(fs, kFolder).Create();
            // Reached only if Create returned without throwing.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const platform::Failure& failure) {
            EXPECT_NE(failure.Number(), 0u) << c.name;
            EXPECT_NE(failure.Description().find(c.lockIni ? kIni : kBak), std::string::npos) << failure.what();
        }
        EXPECT_EQ(fs.files.at(kIni), "") << c.name;
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
    }
}

// The defaults are written only where the system says there is no file, or
// the file is empty. A file that exists but cannot be read at that moment
// keeps the user's settings, and the failure is reported naming it.
TEST(ZaložitINI, WritesTheDefaultsOnlyWhereThereIsNoFileOrAnEmptyOne) {
    constexpr platform::ErrorCode kNetworkError = 59;  // ERROR_UNEXP_NET_ERR
    const std::string kUserFile = "[WEXdur]\r\nLanguagePack = Czech.lng\r\n";
    const struct {
        const char* name;
        std::optional<std::string> content;  // nullopt: no file
        platform::ErrorCode lengthCode;      // what the length query gives, 0: the file's length
        platform::ErrorCode openCode;        // what opening it to read gives, 0: it opens
        bool defaults;                       // the 16 default lines are written
        platform::ErrorCode failure;         // reported, naming the file; 0: none
    } cases[] = {
        {"no file", std::nullopt, 0, 0, true, 0},
        {"an empty file", "", 0, 0, true, 0},
        {"a file with data that can be read", kUserFile, 0, 0, false, 0},
        {"access denied on the file, not on the folder", kUserFile, 0, platform::error::kAccessDenied, false,
         platform::error::kAccessDenied},
        {"a scanner holds the file", kUserFile, 0, platform::error::kSharingViolation, false,
         platform::error::kSharingViolation},
        {"a network error", kUserFile, kNetworkError, kNetworkError, false, kNetworkError},
        {"access denied on the folder", kUserFile, platform::error::kAccessDenied, platform::error::kAccessDenied,
         false, platform::error::kAccessDenied},
        {"the folder is gone", std::nullopt, platform::error::kPathNotFound, platform::error::kPathNotFound, false,
         platform::error::kPathNotFound},
    };
    // The reported number must equal the row's failure code, and every description must name kIni.
    for (const auto& c : cases) {
        FakeFileSystem fs;
        if (c.content) fs.files[kIni] = *c.content;
        if (c.lengthCode) fs.lengthFails[kIni] = c.lengthCode;
        if (c.openCode) fs.openFails[kIni] = c.openCode;
        platform::ErrorCode reported = 0;
        try {
            SettingsFile(fs, kFolder).Create();
        } catch (const platform::Failure& failure) {
            reported = failure.Number();
            EXPECT_NE(failure.Description().find(kIni), std::string::npos) << c.name << ": " << failure.what();
        }
        EXPECT_EQ(reported, c.failure) << c.name;
        // The three outcomes are: the defaults written, the user's content unchanged, or no file
        // at all when the folder is gone.
        if (c.defaults) {
            EXPECT_EQ(fs.files.at(kIni), kDefaultFile) << c.name;
        } else if (c.content) {
            EXPECT_EQ(fs.files.at(kIni), *c.content) << c.name;
        } else {
            EXPECT_FALSE(fs.files.count(kIni)) << c.name;
        }
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

// A lock that ends after 300 pauses is waited out; one that never ends makes Test false.
TEST(ZkouškaINI, TrueOnlyForAReadableFileWithData) {
    enum Lock { kFree, kForAMoment, kForLonger };
    const struct {
        const char* name;
        const char* content;
        Lock locked;
        bool result;
    } cases[] = {
        {"missing", nullptr, kFree, false},
        {"empty", "", kFree, false},
        {"one byte", "x", kFree, true},
        {"default", kDefaultFile, kFree, true},
        {"locked without sharing for a moment: waited for", kDefaultFile, kForAMoment, true},
        {"locked without sharing for longer than a second", kDefaultFile, kForLonger, false},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        if (c.content) fs.files[kIni] = c.content;
        if (c.locked != kFree) fs.locked.insert(kIni);
        if (c.locked == kForAMoment)
            fs.onPause = [&fs] {
                // The lock lifts only once 300 pauses have been counted.
                if (fs.paused >= 300) fs.locked.clear();
            };
        EXPECT_EQ(SettingsFile(fs, kFolder).Test(), c.result) << c.name;
        // Test must neither create nor remove the file.
        EXPECT_EQ(fs.files.count(kIni), c.content ? 1u : 0u) << c.name << ": the test changed the file";
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

// The rules of the scan itself are tabled once for every reader (section
// scan test); these rows are what the settings reader makes of them.
TEST(ZpracováníINI, ReadsLanguagePackAndStartUpOfTheirSections) {
    using Pack = std::optional<std::string>;
    using Flag = std::optional<bool>;
    // Rows show that only a value read as "0" makes StartUp false. "StartUp=0" is read as empty,
    // because the value starts two characters after the equals sign, so it counts as true. A
    // [DURAgent] header right after the [WEXdur] body is taken as a body line. In the last row
    // "LanguagePack=C" is the last matching line and reads as "".
    const struct {
        const char* name;
        std::string text;
        Pack pack;
        Flag startUp;
    } cases[] = {
        {"default file", kDefaultFile, "Main", false},
        {"StartUp = 1", "[DURAgent]\r\nStartUp = 1\r\n", {}, true},
        {"StartUp = yes", "[DURAgent]\r\nStartUp = yes\r\n", {}, true},
        {"StartUp with empty value", "[DURAgent]\r\nStartUp = \r\n", {}, true},
        {"StartUp=0 without blanks", "[DURAgent]\r\nStartUp=0\r\n", {}, true},
        {"StartUp = 0 after StartUp = 1", "[DURAgent]\r\nStartUp = 1\r\nStartUp = 0\r\n", {}, false},
        {"no DURAgent section", "[WEXdur]\r\nLanguagePack = Czech.lng\r\n", "Czech.lng", {}},
        {"no StartUp line", "[DURAgent]\r\nOther = 0\r\n", {}, {}},
        {"sections in the other order", "[DURAgent]\r\nStartUp = 1\r\n\r\n[WEXdur]\r\nLanguagePack = X\r\n", "X", true},
        {"DURAgent right after the WEXdur body",
         "[WEXdur]\r\nLanguagePack = A\r\n[DURAgent]\r\nStartUp = 1\r\n",
         "A",
         {}},
        {"LanguagePack under DURAgent", "[DURAgent]\r\nLanguagePack = A\r\n", {}, {}},
        {"header as the last line", "[WEXdur]\r\nLanguagePack = A\r\n\r\n[DURAgent]", "A", {}},
        {"keys before any header", "LanguagePack = A\r\nStartUp = 1\r\n", {}, {}},
        {"a byte-order mark before the default file", "\xEF\xBB\xBF" + std::string(kDefaultFile), "Main", false},
        {"a longer key after StartUp is another key", "[DURAgent]\r\nStartUp = 0\r\nStartUpDelay = 5\r\n", {}, false},
        {"only a longer key: no StartUp line", "[DURAgent]\r\nStartUp_ = 0\r\n", {}, {}},
        {"StartUp alone on its line", "[DURAgent]\r\nStartUp\r\n", {}, true},
        {"a longer key after LanguagePack is another key",
         "[WEXdur]\r\nLanguagePack = A\r\nLanguagePacks = B\r\nLanguagePack=C\r\nLanguagePack\t= D\r\n",
         "",
         {}},
    };
    for (const auto& c : cases) {
        const SettingsFound found = Read(c.text);
        EXPECT_EQ(found.languagePack, c.pack) << c.name;
        EXPECT_EQ(found.startUp, c.startUp) << c.name;
    }
}

// A file that stays locked gives nothing, just like a missing one.
TEST(ZpracováníINI, AMissingOrLockedFileGivesNothing) {
    for (bool locked : {false, true}) {
        FakeFileSystem fs;
        if (locked) {
            fs.files[kIni] = "[WEXdur]\r\nLanguagePack = X\r\n";
            fs.locked.insert(kIni);
        }
        const SettingsFound found = SettingsFile(fs, kFolder).Read();
        EXPECT_FALSE(found.languagePack) << locked;
        EXPECT_FALSE(found.startUp) << locked;
    }
}

TEST(ZpracováníINI, AFileLockedForAMomentIsWaitedFor) {
    FakeFileSystem fs;
    fs.files[kIni] = "[DURAgent]\r\nStartUp = 1\r\n";
    fs.locked.insert(kIni);
    fs.onPause = [&fs] {
        if (fs.paused >= 300) fs.locked.clear();
    };
    // The read waits while the file is locked and retries, then succeeds after exactly 300 pauses.
    EXPECT_EQ(SettingsFile(fs, kFolder).Read().startUp, std::optional<bool>(true));
    EXPECT_EQ(fs.paused, 300u);
}

TEST(ZpracováníINI, AReadErrorKeepsWhatWasReadAndClosesTheFile) {
    FakeFileSystem fs;
    fs.files[kIni] = "[WEXdur]\r\nLanguagePack = A\r\nLanguagePack = B\r\n";
    fs.readBlock = 16;
    // The open is the first operation. "[WEXdur]\r\n" takes 10 bytes, and the 18-byte key line
    // ends at byte 28, inside the second 16-byte block.
    fs.failAt = 3;                                                // open, first block, then the second block fails
    EXPECT_FALSE(SettingsFile(fs, kFolder).Read().languagePack);  // the first key line ends in the second block
    EXPECT_EQ(fs.openFiles, 0);
    fs.failAt = 4;  // the third block: the first key line was read
    // Operations restart from zero so that failAt counts this read alone.
    fs.operations = 0;
    EXPECT_EQ(SettingsFile(fs, kFolder).Read().languagePack, "A");
    EXPECT_EQ(fs.openFiles, 0);
    fs.failAt = 0;
    EXPECT_EQ(SettingsFile(fs, kFolder).Read().languagePack, "B");
}

TEST(dosazení_neznámých, DefaultsOnlyAnEmptyLanguagePack) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", "Main"}, {"main", "main"}, {" ", " "}};
    for (const auto& c : cases) {
        std::string pack = c.in;
        dosazení_neznámých(pack);
        EXPECT_EQ(pack, c.out);
    }
}
