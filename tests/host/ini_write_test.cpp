#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>
#include <algorithm>

#include "FakeFileSystem.h"
#include "bad_input_cases.h"
#include "settings/IniWrite.h"
#include "settings/SettingsFile.h"

namespace {

const std::string kFolder = "C:\\DUR";
const std::string kIni = "C:\\DUR\\wexdur.ini";
const std::string kBak = "C:\\DUR\\wexdur.bak";

std::string DefaultFile() {
    std::string text;
    for (const auto& line : DefaultSettingsLines(kFolder)) text += line + "\r\n";
    return text;
}

std::string Replaced(std::string text, const std::string& oldLine, const std::string& newLine) {
    return text.replace(text.find(oldLine), oldLine.size(), newLine);
}

const RewritePaths kPaths{kIni, kBak};
// A key of the reader's kind, for the rows about copying.
constexpr SectionKey kKey = {"[S]", "K"};
// The settings reader's keys, whose sections decide where a body ends.
constexpr SectionKey kReaderKeys[] = {kLanguagePackKey, kStartUpKey};

std::string WithLineInserted(std::string text, int before, const std::string& line) {
    std::size_t at = 0;
    for (int i = 1; i < before; ++i) at = text.find("\r\n", at) + 2;
    return text.insert(at, line + "\r\n");
}

// Turns StartUp on in the default file, expecting `failure` (0: none) with a
// description that holds `named`.
void RewriteStartUp(FakeFileSystem& fs, platform::ErrorCode failure, const std::string& named) {
    try {
        ReplaceIniLine(fs, kPaths, kStartUpLine, "StartUp = 1", kReaderKeys);
        EXPECT_EQ(failure, 0u);
    } catch (const platform::Failure& thrown) {
        EXPECT_EQ(thrown.Number(), failure) << thrown.what();
        EXPECT_NE(thrown.Description().find(named), std::string::npos) << thrown.what();
    }
}

}  // namespace

TEST(ReplaceIniLine, ReplacesOneLineAndCopiesTheRest) {
    const std::string def = DefaultFile();
    const struct {
        const char* name;
        std::string before;
        short number;
        const char* line;
        std::string after;
    } cases[] = {
        {"last line without line end", "[S]\r\nK = 0", 2, "K = 1", "[S]\r\nK = 1\r\n"},
        {"key line right after the header", "[S]\r\nK = 0\r\n\r\nc\r\n", 2, "K = 1", "[S]\r\nK = 1\r\n\r\nc\r\n"},
        {"LF and CR line ends become CR LF", "[S]\nb\rK = 0\r\nd", 3, "K = 1", "[S]\r\nb\r\nK = 1\r\nd\r\n"},
        {"empty lines stay", "[S]\r\nK = 0\r\n\r\n\r\nd\r\n", 2, "K = 1", "[S]\r\nK = 1\r\n\r\n\r\nd\r\n"},
        {"NUL bytes are copied", std::string("[S]\r\na\0\r\nK\r\n", 12), 3, "K = 1",
         std::string("[S]\r\na\0\r\nK = 1\r\n", 16)},
        {"ANSI bytes are copied", "[S]\r\nx\xF6\r\nK = 0\r\n", 3,
         "K = J\xF6"
         "fol",
         "[S]\r\nx\xF6\r\nK = J\xF6"
         "fol\r\n"},
        {"a byte-order mark is kept", "\xEF\xBB\xBF[S]\r\nK = 0\r\n", 2, "K = 1", "\xEF\xBB\xBF[S]\r\nK = 1\r\n"},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.files[kIni] = c.before;
        fs.files[kBak] = "an old temporary file";
        ReplaceIniLine(fs, kPaths, RewrittenLine{kKey, c.number}, c.line);
        EXPECT_EQ(fs.files.at(kIni), c.after) << c.name;
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

// The line written is the one from which the reader takes the key: at its
// number in the default file, elsewhere when the main program's file has
// other lines; a file without the key fails, naming the file and the key.
TEST(ReplaceIniLine, WritesTheLineTheReaderReads) {
    const std::string def = DefaultFile();
    const std::string shifted = WithLineInserted(def, 3, "Toolbar = 1");  // one more [WEXdur] key
    auto lines = DefaultSettingsLines(kFolder);
    const std::string startUpInWEXdur = bad_input::Join({lines.begin(), lines.begin() + 13}) + "StartUp = 0\r\n";
    const std::string headerAfterBody = Replaced(def, "MP3Player = -[0]-\r\n\r\n", "MP3Player = -[0]-\r\n");
    const std::string twice = def + "\r\n[DURAgent]\r\nStartUp = 0\r\n";
    const std::string twiceInOneBody = def + "StartUp = 0\r\n";
    const std::string bom = "\xEF\xBB\xBF" + def;
    const std::string playerPath = "MP3PlayerPath = C:\\Players\\x.exe";
    const std::string playerPathBelow = WithLineInserted(def, 14, playerPath);
    const struct {
        const char* name;
        std::string before;
        RewrittenLine rewritten;
        const char* line;
        int written;  // the number of the line rewritten; 0: the call fails, nothing changes
    } cases[] = {
        {"StartUp at its number", def, kStartUpLine, "StartUp = 1", kStartUpLine.number},
        {"MP3Player at its number", def, kMp3PlayerLine, "MP3Player = WinAmp", kMp3PlayerLine.number},
        {"StartUp one line lower: the [DURAgent] header stays", shifted, kStartUpLine, "StartUp = 1", 17},
        {"MP3Player one line lower: LanguagePack stays", shifted, kMp3PlayerLine, "MP3Player = X", 14},
        {"StartUp only in the wrong section", startUpInWEXdur, kStartUpLine, "StartUp = 1", 0},
        {"[DURAgent] right after the [WEXdur] body is not read", headerAfterBody, kStartUpLine, "StartUp = 1", 0},
        {"StartUp missing", bad_input::Join({lines.begin(), lines.begin() + 15}), kStartUpLine, "StartUp = 1", 0},
        {"MP3Player missing", Replaced(def, "MP3Player = -[0]-", "Player = -[0]-"), kMp3PlayerLine, "MP3Player = X", 0},
        {"StartUp twice: the last one is read", twice, kStartUpLine, "StartUp = 1", 19},
        {"StartUp twice in one body", twiceInOneBody, kStartUpLine, "StartUp = 1", 17},
        {"StartUp=0 without blanks is the key", Replaced(def, "StartUp = 0", "StartUp=0"), kStartUpLine, "StartUp = 1",
         16},
        {"an indented StartUp is not the key", Replaced(def, "StartUp = 0", " StartUp = 0"), kStartUpLine,
         "StartUp = 1", 0},
        {"a byte-order mark before the first header", bom, kMp3PlayerLine, "MP3Player = X", 13},
        {"MP3PlayerPath below MP3Player is another key", playerPathBelow, kMp3PlayerLine, "MP3Player = WinAmp", 13},
        {"MP3PlayerPath above MP3Player is another key", WithLineInserted(def, 13, playerPath), kMp3PlayerLine,
         "MP3Player = WinAmp", 14},
        {"only MP3PlayerPath: no MP3Player line", Replaced(def, "MP3Player = -[0]-", playerPath), kMp3PlayerLine,
         "MP3Player = WinAmp", 0},
        {"MP3Player=x without blanks is the key", Replaced(playerPathBelow, "MP3Player = -[0]-", "MP3Player=x"),
         kMp3PlayerLine, "MP3Player = WinAmp", 13},
        {"MP3Player alone on its line is the key", Replaced(playerPathBelow, "MP3Player = -[0]-", "MP3Player"),
         kMp3PlayerLine, "MP3Player = WinAmp", 13},
        {"StartUpDelay below StartUp is another key", def + "StartUpDelay = 5\r\n", kStartUpLine, "StartUp = 1", 16},
        {"StartUp followed by a tab is another key", Replaced(def, "StartUp = 0", "StartUp\t= 0"), kStartUpLine,
         "StartUp = 1", 0},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.files[kIni] = c.before;
        try {
            ReplaceIniLine(fs, kPaths, c.rewritten, c.line, kReaderKeys);
            EXPECT_NE(c.written, 0) << c.name << ": no failure";
        } catch (const platform::Failure& failure) {
            EXPECT_EQ(c.written, 0) << c.name << ": " << failure.what();
            EXPECT_EQ(failure.Number(), platform::error::kNotFound) << c.name;
            for (std::string_view named : {std::string_view(kIni), c.rewritten.key.key, c.rewritten.key.section})
                EXPECT_NE(failure.Description().find(named), std::string::npos) << c.name << ": " << failure.what();
        }
        const std::string expected =
            c.written ? bad_input::Rewritten(c.before, static_cast<std::size_t>(c.written), c.line) : c.before;
        EXPECT_EQ(fs.files.at(kIni), expected) << c.name;
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

// The main program writes the file between the search for the key and the
// copy: the line written is still the one the reader reads in what is
// copied, and no line of the main program's is written over.
TEST(ReplaceIniLine, AFileChangedBetweenTheSearchAndTheCopy) {
    const std::string def = DefaultFile();
    const std::string shifted = WithLineInserted(def, 3, "Toolbar = 1");
    const std::string withoutKey = Replaced(def, "StartUp = 0\r\n", "");
    const std::string twice = def + "StartUp = 0\r\n";
    const struct {
        const char* name;
        std::vector<std::string> reads;  // the file as each read finds it; the last one stays
        int written;                     // the line rewritten in the last; 0: the call fails
        platform::ErrorCode failure;
        const char* cause;
    } cases[] = {
        {"unchanged", {def}, 16, 0, ""},
        {"a line added above the key", {def, shifted}, 17, 0, ""},
        {"a second StartUp added below the key: the last is read", {def, twice}, 17, 0, ""},
        {"the key removed", {def, withoutKey}, 0, platform::error::kNotFound, "no \"StartUp\" line"},
        {"emptied", {def, ""}, 0, platform::error::kHandleEof, "the file is empty"},
        {"changed again at every read",
         {def, shifted, def, shifted, def, shifted},
         0,
         platform::error::kSharingViolation,
         "another program keeps changing the file"},
        {"changed twice, then left alone", {def, shifted, def, shifted, shifted}, 17, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        std::size_t reads = 0;
        fs.onOpenForRead = [&](const std::string& path) {
            if (path == kIni) fs.files[kIni] = c.reads[std::min(reads++, c.reads.size() - 1)];
        };
        RewriteStartUp(fs, c.failure, c.cause);
        const std::string& last = c.reads[std::min(reads, c.reads.size()) - 1];
        EXPECT_EQ(fs.files.at(kIni),
                  c.written ? bad_input::Rewritten(last, static_cast<std::size_t>(c.written), "StartUp = 1") : last);
        EXPECT_FALSE(fs.files.count(kBak));
        EXPECT_EQ(fs.openFiles, 0);
    }
}

TEST(ReplaceIniLine, FailuresLeaveTheSettingsFileAndNoTemporaryFile) {
    const std::string def = DefaultFile();
    enum Setup { kNone, kMissing, kLocked, kReadOnly, kBakReadOnly };
    const struct {
        const char* name;
        std::string before;
        short number;
        Setup setup;
        platform::ErrorCode code;
        std::string names;
    } cases[] = {
        {"an empty file", "", 16, kNone, platform::error::kHandleEof, "the file is empty"},
        {"fewer lines than the number, no key", "a\r\nb\r\n", 16, kNone, platform::error::kNotFound, kIni},
        {"settings file missing", "", 16, kMissing, platform::error::kFileNotFound, kIni},
        {"locked by another program", def, 16, kLocked, platform::error::kSharingViolation, kIni},
        {"read-only settings file", def, 16, kReadOnly, platform::error::kAccessDenied, kIni},
        {"a folder named wexdur.bak is in the way", def, 16, kBakReadOnly, platform::error::kAccessDenied, kBak},
        {"line number 0", def, 0, kNone, 87, kIni},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        if (c.setup != kMissing) fs.files[kIni] = c.before;
        if (c.setup == kLocked) fs.locked.insert(kIni);
        if (c.setup == kReadOnly) fs.readOnly.insert(kIni);
        if (c.setup == kBakReadOnly) fs.folders.insert(kBak);
        try {
            ReplaceIniLine(fs, kPaths, RewrittenLine{kStartUpKey, c.number}, "StartUp = 1", kReaderKeys);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const platform::Failure& failure) {
            EXPECT_EQ(failure.Number(), c.code) << c.name;
            EXPECT_NE(failure.Description().find(c.names), std::string::npos) << c.name << ": " << failure.what();
            EXPECT_NE(failure.Description().find(kIni.substr(0, kIni.size() - 3)), std::string::npos) << c.name;
        }
        if (c.setup != kMissing) {
            EXPECT_EQ(fs.files.at(kIni), c.before) << c.name;
        }
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

TEST(ReplaceIniLine, LongLinesAndManyLinesAreCopiedWhole) {
    FakeFileSystem fs;
    fs.readBlock = 1 << 16;
    const std::string longLine(3 * 65536 + 17, 'x');
    std::string before = "[S]\r\n" + longLine + "\r\nK = 0\r\n";
    for (int i = 0; i < 20000; ++i) before += "line " + std::to_string(i) + "\r\n";
    fs.files[kIni] = before;
    ReplaceIniLine(fs, kPaths, RewrittenLine{kKey, 3}, "K = 1");
    EXPECT_EQ(fs.files.at(kIni), Replaced(before, "K = 0\r\n", "K = 1\r\n"));
}

// Every single failing operation, at every point of the rewrite: the
// settings file is the old or the complete new content, no temporary file
// remains (unless removing it is what failed), and the failure names a file.
TEST(ReplaceIniLine, AFailureAtAnyOperationLosesNothing) {
    const std::string before = DefaultFile();
    const std::string after = Replaced(before, "StartUp = 0", "StartUp = 1");
    int points = 0;
    for (int k = 1;; ++k) {
        FakeFileSystem fs;
        fs.files[kIni] = before;
        fs.failAt = k;
        try {
            ReplaceIniLine(fs, kPaths, kStartUpLine, "StartUp = 1", kReaderKeys);
        } catch (const platform::Failure& failure) {
            ++points;
            EXPECT_EQ(fs.files.at(kIni), before) << "operation " << k;
            EXPECT_FALSE(fs.files.count(kBak)) << "operation " << k;
            EXPECT_TRUE(failure.Description().find(kIni) != std::string::npos ||
                        failure.Description().find(kBak) != std::string::npos)
                << failure.what();
            EXPECT_EQ(failure.Number(), fs.failCode);
            EXPECT_EQ(fs.openFiles, 0);
            continue;
        }
        // Past the last operation nothing fails, or the failure hit the
        // removal of the temporary file after the move.
        EXPECT_EQ(fs.files.at(kIni), after) << "operation " << k;
        if (k > fs.operations) break;
    }
    EXPECT_GT(points, 5);
}

TEST(ZaložitINI, AFailureAtAnyOperationLeavesTheOldFile) {
    for (int k = 1;; ++k) {
        FakeFileSystem fs;
        fs.files[kIni] = "";
        fs.failAt = k;
        try {
            SettingsFile(fs, kFolder).Create();
        } catch (const platform::Failure&) {
            EXPECT_EQ(fs.files.at(kIni), "") << "operation " << k;
            EXPECT_FALSE(fs.files.count(kBak)) << "operation " << k;
            continue;
        }
        EXPECT_EQ(fs.files.at(kIni), DefaultFile());
        if (k > fs.operations) break;
    }
}

// A stale wexdur.bak of any kind, the settings file's own attributes, and
// files that other programs hold for a moment.
TEST(ReplaceIniLine, StaleTemporaryFilesAttributesAndFilesHeldByOthers) {
    const std::string def = DefaultFile();
    const std::string after = Replaced(def, "StartUp = 0", "StartUp = 1");
    const struct {
        const char* name;
        std::function<void(FakeFileSystem&)> setUp;
        platform::ErrorCode failure;                              // 0: the rewrite succeeds
        std::string named;                                        // the file a failure names
        std::set<std::string>* (*attributeSet)(FakeFileSystem&);  // the settings file is in it afterwards
    } cases[] = {
        {"a stale wexdur.bak", [](FakeFileSystem& fs) { fs.files[kBak] = "old"; }, 0, "", nullptr},
        {"a stale hidden read-only wexdur.bak",
         [](FakeFileSystem& fs) {
             fs.files[kBak] = "old";
             fs.hidden.insert(kBak);
             fs.readOnly.insert(kBak);
         },
         0, "", nullptr},
        {"a stale system wexdur.bak",
         [](FakeFileSystem& fs) {
             fs.files[kBak] = "old";
             fs.system.insert(kBak);
         },
         0, "", nullptr},
        {"a folder with files in it named wexdur.bak", [](FakeFileSystem& fs) { fs.folders.insert(kBak); },
         platform::error::kAccessDenied, kBak, nullptr},
        {"a stale hidden wexdur.bak this user may not remove is overwritten",
         [](FakeFileSystem& fs) {
             fs.files[kBak] = "another user's stale lines, longer than the settings file";
             fs.hidden.insert(kBak);
             fs.undeletable.insert(kBak);
         },
         0, "", nullptr},
        {"a stale wexdur.bak that may not be removed and has another name stays",
         [](FakeFileSystem& fs) {
             fs.files[kBak] = "old";
             fs.undeletable.insert(kBak);
             fs.links.insert(kBak);
         },
         platform::error::kAccessDenied, kBak, nullptr},
        {"a hidden settings file stays hidden", [](FakeFileSystem& fs) { fs.hidden.insert(kIni); }, 0, "",
         [](FakeFileSystem& fs) { return &fs.hidden; }},
        {"a system settings file stays system", [](FakeFileSystem& fs) { fs.system.insert(kIni); }, 0, "",
         [](FakeFileSystem& fs) { return &fs.system; }},
        {"the rewritten file is marked as changed", [](FakeFileSystem&) {}, 0, "",
         [](FakeFileSystem& fs) { return &fs.archive; }},
        {"a read-only settings file is refused before the replace",
         [](FakeFileSystem& fs) {
             fs.readOnly.insert(kIni);
             fs.hidden.insert(kIni);
         },
         platform::error::kAccessDenied, kIni, [](FakeFileSystem& fs) { return &fs.hidden; }},
        {"held by another program for a moment",
         [](FakeFileSystem& fs) {
             fs.locked.insert(kIni);
             fs.onPause = [&fs] {
                 if (fs.paused >= 200) fs.locked.clear();
             };
         },
         0, "", nullptr},
        {"held by another program for longer than a second", [](FakeFileSystem& fs) { fs.locked.insert(kIni); },
         platform::error::kSharingViolation, kIni, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        fs.files[kIni] = def;
        c.setUp(fs);
        RewriteStartUp(fs, c.failure, c.named);
        fs.locked.clear();
        EXPECT_EQ(fs.files.at(kIni), c.failure ? def : after);
        // Only a link that may not be removed stays, and what it leads to is not written.
        if (fs.links.count(kBak))
            EXPECT_EQ(fs.files.at(kBak), "old");
        else
            EXPECT_FALSE(fs.files.count(kBak));
        if (c.attributeSet) {
            EXPECT_TRUE(c.attributeSet(fs)->count(kIni));
        }
        EXPECT_FALSE(fs.readOnly.count(kIni) && !c.failure);
        // A file held by another program is waited for about a second, no longer.
        EXPECT_LE(fs.paused, 1000u);
        EXPECT_EQ(fs.paused >= 950u, c.failure == platform::error::kSharingViolation);
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// Another program opens the settings file just as the agent moves its copy
// over it, and may write it before it lets go: the agent must not put back
// what it copied before, nor defaults over what the program wrote.
TEST(SettingsWrites, AFileHeldAtTheMoveIsReadAgainOnceLetGo) {
    const std::string def = DefaultFile();
    const std::string written = Replaced(def, "Paper = 2", "Paper = 3");
    const struct {
        const char* name;
        std::optional<std::string> before;     // nothing: no settings file yet
        bool rewrite;                          // else: the first start's defaults
        std::optional<std::string> meanwhile;  // what the program writes while it holds the file
        bool letsGo;
        platform::ErrorCode failure;
        std::string expected;
    } cases[] = {
        {"rewrite, the program writes while it holds the file", def, true, written, true, 0,
         Replaced(written, "StartUp = 0", "StartUp = 1")},
        {"rewrite, a scanner holds it and changes nothing", def, true, std::nullopt, true, 0,
         Replaced(def, "StartUp = 0", "StartUp = 1")},
        {"rewrite, held for longer than a second", def, true, std::nullopt, false, platform::error::kSharingViolation,
         def},
        {"first start, the program fills the empty file while it holds it", "", false, written, true, 0, written},
        {"first start, no file yet, a scanner holds it for a moment", std::nullopt, false, std::nullopt, true, 0, def},
        {"first start, held for longer than a second", "", false, std::nullopt, false,
         platform::error::kSharingViolation, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        if (c.before) fs.files[kIni] = *c.before;
        int replaces = 0;
        fs.onReplace = [&](const std::string& target) {
            if (target == kIni && ++replaces == 1) fs.locked.insert(kIni);
        };
        fs.onPause = [&] {
            if (!c.letsGo || fs.paused < 100) return;
            if (c.meanwhile && fs.locked.count(kIni)) fs.files[kIni] = *c.meanwhile;
            fs.locked.clear();
        };
        try {
            if (c.rewrite)
                ReplaceIniLine(fs, kPaths, kStartUpLine, "StartUp = 1", kReaderKeys);
            else
                SettingsFile(fs, kFolder).Create();
            EXPECT_EQ(c.failure, 0u);
        } catch (const platform::Failure& thrown) {
            EXPECT_EQ(thrown.Number(), c.failure) << thrown.what();
            EXPECT_NE(thrown.Description().find(kIni), std::string::npos) << thrown.what();
        }
        EXPECT_EQ(fs.files.count(kIni) ? fs.files.at(kIni) : "(none)", c.expected);
        EXPECT_FALSE(fs.files.count(kBak));
        EXPECT_LE(fs.paused, 1000u);
        EXPECT_EQ(fs.openFiles, 0);
    }
}

// The rename keeps the new file's permissions, so the settings file's own are
// given to it first: what the user or an administrator set on the file stays,
// what the folder hands down comes back by itself.
TEST(ReplaceIniLine, TheSettingsFileKeepsThePermissionsItCarriesOfItsOwn) {
    using platform::PermissionEntry;
    using platform::PermissionList;
    const std::string def = DefaultFile();
    const std::string after = Replaced(def, "StartUp = 0", "StartUp = 1");
    const auto own = FakeFileSystem::Entry(0, 1);
    const auto denyOwn = FakeFileSystem::Entry(0, 2, 1);
    const auto folder = FakeFileSystem::FolderEntry();
    const PermissionList inheritedOnly{true, false, {folder}};
    const struct {
        const char* name;
        std::optional<PermissionList> before;  // nothing: what a new file in the folder gets
        platform::ErrorCode readFails;
        platform::ErrorCode writeFails;
        platform::ErrorCode failure;  // 0: the rewrite succeeds
        std::string named;
        PermissionList expected;
        int writes;  // lists set on wexdur.bak
    } cases[] = {
        {"only what the folder hands down: nothing is set", std::nullopt, 0, 0, 0, "", inheritedOnly, 0},
        {"a deny and an allow of its own, before the folder's", PermissionList{true, false, {denyOwn, own, folder}}, 0,
         0, 0, "", PermissionList{true, false, {denyOwn, own, folder}}, 1},
        {"protected from the folder's, an inherited entry kept as its own", PermissionList{true, true, {own, folder}},
         0, 0, 0, "", PermissionList{true, true, {own, FakeFileSystem::Entry(0, 0xA9)}}, 1},
        {"protected with no entries: no one may open it", PermissionList{true, true, {}}, 0, 0, 0, "",
         PermissionList{true, true, {}}, 1},
        {"a volume that keeps no permissions", std::nullopt, platform::error::kNotSupported, 0, 0, "", inheritedOnly,
         0},
        {"no list at all: everyone may still do anything", PermissionList{false, false, {}}, 0, 0, 0, "",
         PermissionList{false, false, {}}, 1},
        {"a volume that cannot set a list", PermissionList{true, false, {own, folder}}, 0,
         platform::error::kNotSupported, 0, "", inheritedOnly, 0},
        {"the list cannot be read: the file is kept", PermissionList{true, false, {own, folder}},
         platform::error::kAccessDenied, 0, platform::error::kAccessDenied, "read \"" + kIni,
         PermissionList{true, false, {own, folder}}, 0},
        {"the list cannot be set on wexdur.bak: the file is kept", PermissionList{true, true, {own}}, 0,
         platform::error::kAccessDenied, platform::error::kAccessDenied, "write \"" + kBak,
         PermissionList{true, true, {own}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        fs.files[kIni] = def;
        if (c.before) fs.permissions[kIni] = *c.before;
        if (c.readFails) fs.permissionFails[kIni] = c.readFails;
        if (c.writeFails) fs.permissionFails[kBak] = c.writeFails;
        RewriteStartUp(fs, c.failure, c.named);
        fs.permissionFails.clear();
        EXPECT_EQ(fs.files.at(kIni), c.failure ? def : after);
        PermissionList now;
        ASSERT_EQ(fs.ReadPermissions(kIni, now), 0u);
        EXPECT_EQ(now, c.expected);
        EXPECT_EQ(fs.permissionWrites, c.writes);
        EXPECT_FALSE(fs.files.count(kBak));
    }
}

// A stale wexdur.bak that this user may not remove is overwritten, and so
// keeps the entries that its owner gave it; they must not reach wexdur.ini,
// whether it is rewritten or made for the first time.
TEST(ReplaceIniLine, AnOverwrittenStaleWexdurBakPassesOnNoEntriesOfItsOwn) {
    using platform::PermissionList;
    const auto own = FakeFileSystem::Entry(0, 1);
    const auto stale = FakeFileSystem::Entry(0, 0x5E);
    const auto folder = FakeFileSystem::FolderEntry();
    const std::string def = DefaultFile();
    const struct {
        const char* name;
        std::optional<std::string> ini;         // nothing: no settings file yet
        std::optional<PermissionList> iniList;  // nothing: only what the folder hands down
        PermissionList expected;
    } cases[] = {
        {"rewrite, the settings file has only the folder's", def, std::nullopt, PermissionList{true, false, {folder}}},
        {"rewrite, the settings file has an entry of its own", def, PermissionList{true, false, {own, folder}},
         PermissionList{true, false, {own, folder}}},
        {"first start, no settings file yet", std::nullopt, std::nullopt, PermissionList{true, false, {folder}}},
        {"first start, an empty settings file", "", std::nullopt, PermissionList{true, false, {folder}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        fs.files[kBak] = "another user's stale lines";
        fs.undeletable.insert(kBak);
        fs.permissions[kBak] = PermissionList{true, true, {stale}};
        if (c.ini) fs.files[kIni] = *c.ini;
        if (c.iniList) fs.permissions[kIni] = *c.iniList;
        if (c.ini && !c.ini->empty())
            RewriteStartUp(fs, 0, "");
        else
            SettingsFile(fs, kFolder).Create();
        ASSERT_TRUE(fs.files.count(kIni));
        EXPECT_FALSE(fs.files.count(kBak));
        PermissionList now;
        ASSERT_EQ(fs.ReadPermissions(kIni, now), 0u);
        EXPECT_EQ(now, c.expected);
    }
}

// Another program that writes the whole file, sharing nothing, tries at one
// step of a settings write and, while it is kept out, again at every later
// step and once more after the write: whatever step it comes at, its write is
// kept, and so is the agent's line unless the agent reports failure.
TEST(SettingsWrites, AnotherProgramsWriteAtAnyStepIsKept) {
    const std::string def = DefaultFile();
    const std::string written = "[WEXdur]\r\nPaper = 3\r\nLanguagePack = Main\r\n";
    const struct {
        const char* name;
        std::optional<std::string> before;  // nothing: no settings file yet
        bool rewrite;                       // else: the first start's defaults
    } cases[] = {
        {"line rewrite", def, true},
        {"first start, an empty file", "", false},
        {"first start, no file", std::nullopt, false},
    };
    for (const auto& c : cases) {
        int steps = 0;  // in a write that the program leaves alone (k = 0)
        for (int k = 0; k == 0 || k <= steps + 1; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", another program at step " + std::to_string(k));
            FakeFileSystem fs;
            if (c.before) fs.files[kIni] = *c.before;
            // The program changes Paper in what it finds; with no file it writes one of its own.
            const auto write = [&] {
                const std::string now = fs.files.count(kIni) ? fs.files.at(kIni) : "";
                return fs.WriteAsAnotherProgram(kIni, now.empty() ? written : Replaced(now, "Paper = 2", "Paper = 3"));
            };
            int step = 0;
            bool pending = true;
            int refused = 0;
            fs.onStep = [&] {
                if (++step >= k && k > 0 && pending) {
                    pending = !write();
                    refused += pending;
                }
            };
            bool failed = false;
            try {
                if (c.rewrite)
                    ReplaceIniLine(fs, kPaths, kStartUpLine, "StartUp = 1", kReaderKeys);
                else
                    SettingsFile(fs, kFolder).Create();
            } catch (const platform::Failure& failure) {
                failed = true;
                EXPECT_NE(failure.Description().find(kIni), std::string::npos) << failure.what();
            }
            if (k == 0) steps = step;
            fs.onStep = nullptr;
            if (pending) {
                ASSERT_TRUE(write());
            }
            const std::string& after = fs.files.at(kIni);
            EXPECT_NE(after.find("Paper = 3"), std::string::npos) << after;
            if (c.rewrite) {
                EXPECT_FALSE(failed);
                EXPECT_EQ(after, Replaced(Replaced(def, "Paper = 2", "Paper = 3"), "StartUp = 0", "StartUp = 1"));
            } else {
                EXPECT_TRUE(after == written || after == Replaced(def, "Paper = 2", "Paper = 3")) << after;
            }
            EXPECT_FALSE(fs.files.count(kBak));
            EXPECT_EQ(fs.openFiles, 0);
        }
        EXPECT_GT(steps, 5) << c.name;
    }
}

// A second agent rewrites the other line at any step of the first's rewrite:
// both lines end up in the file, or the second reports failure and the
// first's line is there.
TEST(SettingsWrites, TwoRewritesInterleavedAtEveryStep) {
    const std::string def = DefaultFile();
    int steps = 0;
    int secondFailed = 0;
    for (int k = 1; k == 1 || k <= steps + 1; ++k) {
        SCOPED_TRACE("the second agent at step " + std::to_string(k));
        FakeFileSystem fs;
        fs.files[kIni] = def;
        int step = 0;
        std::optional<bool> secondSucceeded;
        fs.onStep = [&] {
            if (++step != k) return;
            try {
                SettingsFile(fs, kFolder).ReplaceLine(kMp3PlayerLine, "MP3Player = WinAmp");
                secondSucceeded = true;
            } catch (const platform::Failure& failure) {
                secondSucceeded = false;
                EXPECT_NE(failure.Description().find("C:\\DUR\\wexdur."), std::string::npos) << failure.what();
            }
        };
        SettingsFile(fs, kFolder).ReplaceLine(kStartUpLine, "StartUp = 1");
        if (k == 1) steps = step;
        fs.onStep = nullptr;
        const std::string first = Replaced(def, "StartUp = 0", "StartUp = 1");
        if (k <= steps) {
            ASSERT_TRUE(secondSucceeded.has_value());
        }
        EXPECT_EQ(fs.files.at(kIni),
                  secondSucceeded.value_or(false) ? Replaced(first, "MP3Player = -[0]-", "MP3Player = WinAmp") : first);
        secondFailed += secondSucceeded.has_value() && !*secondSucceeded;
        EXPECT_FALSE(fs.files.count(kBak));
        EXPECT_EQ(fs.openFiles, 0);
    }
    EXPECT_GT(steps, 5);
    EXPECT_GT(secondFailed, 0);  // some steps find wexdur.bak held
}

// A settings file reached through a symbolic link (whose name reports the
// length 0) or with a second hard-linked name. Through a link the file it
// leads to is tested, kept or written, and the link stays a link; a second
// name is never parted from the file: the write is refused, saying why.
TEST(SettingsWrites, ALinkedSettingsFile) {
    const std::string def = DefaultFile();
    const std::string target = "D:\\Shared\\wexdur.ini";
    enum class Act { kTest, kCreate, kRewrite };
    const struct {
        const char* name;
        std::string content;  // of the file itself
        bool hardLinked;      // else: kIni is a symbolic link to `target`
        Act act;
        platform::ErrorCode failure;  // 0: none
        std::string after;            // the file's content afterwards
    } cases[] = {
        {"link: the test sees the file's length", def, false, Act::kTest, 0, def},
        {"link: the first start keeps a file with data", def, false, Act::kCreate, 0, def},
        {"link: the first start fills an empty file", "", false, Act::kCreate, 0, def},
        {"link: the rewrite changes the file", def, false, Act::kRewrite, 0,
         Replaced(def, "StartUp = 0", "StartUp = 1")},
        {"second name: the rewrite is refused", def, true, Act::kRewrite, platform::error::kNotSupported, def},
        {"second name: the first start does not part an empty file", "", true, Act::kCreate,
         platform::error::kNotSupported, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileSystem fs;
        const std::string file = c.hardLinked ? kIni : target;
        fs.files[file] = c.content;
        if (c.hardLinked)
            fs.secondName.insert(kIni);
        else
            fs.symbolicLinks[kIni] = target;
        SettingsFile settings(fs, kFolder);
        platform::ErrorCode reported = 0;
        try {
            if (c.act == Act::kTest) {
                EXPECT_TRUE(settings.Test());
            }
            if (c.act == Act::kCreate) settings.Create();
            if (c.act == Act::kRewrite) settings.ReplaceLine(kStartUpLine, "StartUp = 1");
        } catch (const platform::Failure& failure) {
            reported = failure.Number();
            EXPECT_NE(failure.Description().find(kIni), std::string::npos) << failure.what();
            if (c.act == Act::kRewrite) {
                EXPECT_NE(failure.Description().find("hard link"), std::string::npos);
            }
        }
        EXPECT_EQ(reported, c.failure);
        EXPECT_EQ(fs.files.at(file), c.after);
        if (!c.hardLinked) {
            EXPECT_EQ(fs.symbolicLinks.count(kIni), 1u) << "the link was replaced";
            EXPECT_FALSE(fs.files.count(kIni));
        }
        EXPECT_FALSE(fs.files.count(kBak));
        EXPECT_FALSE(fs.files.count("D:\\Shared\\wexdur.bak"));
        EXPECT_EQ(fs.openFiles, 0);
    }
}
