#include <gtest/gtest.h>

#include "FakeFileSystem.h"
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

}  // namespace

TEST(ReplaceIniLine, ReplacesOneLineAndCopiesTheRest) {
    const std::string def = DefaultFile();
    const struct { const char* name; std::string before; short number; const char* line; std::string after; } cases[] = {
        {"StartUp on", def, 16, "StartUp = 1", Replaced(def, "StartUp = 0", "StartUp = 1")},
        {"player", def, 13, "MP3Player = WinAmp", Replaced(def, "MP3Player = -[0]-", "MP3Player = WinAmp")},
        {"any line 16", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\nX\r\n17\r\n",
         16, "StartUp = 1",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\nStartUp = 1\r\n17\r\n"},
        {"last line without line end", "a\r\nb", 2, "B", "a\r\nB\r\n"},
        {"first line", "a\r\n\r\nc\r\n", 1, "A", "A\r\n\r\nc\r\n"},
        {"LF and CR line ends become CR LF", "a\nb\rc\r\nd", 3, "C", "a\r\nb\r\nC\r\nd\r\n"},
        {"empty lines stay", "a\r\n\r\n\r\nd\r\n", 4, "D", "a\r\n\r\n\r\nD\r\n"},
        {"NUL bytes are copied", std::string("a\0\r\nb\r\n", 6), 2, "B", std::string("a\0\r\nB\r\n", 7)},
        {"ANSI bytes are copied", "x\xF6\r\n\r\n", 2, "MP3Player = K-J\xF6" "fol", "x\xF6\r\nMP3Player = K-J\xF6" "fol\r\n"},
        {"empty file stays empty", "", 16, "StartUp = 1", ""},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.files[kIni] = c.before;
        fs.files[kBak] = "an old temporary file";
        ReplaceIniLine(fs, kFolder, c.number, c.line);
        EXPECT_EQ(fs.files.at(kIni), c.after) << c.name;
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

TEST(ReplaceIniLine, FailuresLeaveTheSettingsFileAndNoTemporaryFile) {
    const std::string def = DefaultFile();
    enum Setup { kNone, kMissing, kLocked, kReadOnly, kBakReadOnly };
    const struct { const char* name; std::string before; short number; Setup setup; platform::ErrorCode code; std::string names; } cases[] = {
        {"fewer lines than the number", "a\r\nb\r\n", 16, kNone, platform::error::kHandleEof, kIni},
        {"exactly one line too few", "1\r\n2\r\n3\r\n", 4, kNone, platform::error::kHandleEof, kIni},
        {"settings file missing", "", 16, kMissing, platform::error::kFileNotFound, kIni},
        {"locked by another program", def, 16, kLocked, platform::error::kSharingViolation, kIni},
        {"read-only settings file", def, 16, kReadOnly, platform::error::kAccessDenied, kIni},
        {"temporary file not writable", def, 16, kBakReadOnly, platform::error::kAccessDenied, kBak},
        {"line number 0", def, 0, kNone, 87, kIni},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        if (c.setup != kMissing) fs.files[kIni] = c.before;
        if (c.setup == kLocked) fs.locked.insert(kIni);
        if (c.setup == kReadOnly) fs.readOnly.insert(kIni);
        if (c.setup == kBakReadOnly) fs.readOnly.insert(kBak);
        try {
            ReplaceIniLine(fs, kFolder, c.number, "StartUp = 1");
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const platform::Failure& failure) {
            EXPECT_EQ(failure.Number(), c.code) << c.name;
            EXPECT_NE(failure.Description().find(c.names), std::string::npos) << c.name << ": " << failure.what();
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
    std::string before = longLine + "\r\n";
    for (int i = 0; i < 20000; ++i) before += "line " + std::to_string(i) + "\r\n";
    fs.files[kIni] = before;
    ReplaceIniLine(fs, kFolder, 2, "new");
    EXPECT_EQ(fs.files.at(kIni), Replaced(before, "line 0\r\n", "new\r\n"));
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
            ReplaceIniLine(fs, kFolder, 16, "StartUp = 1");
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
            ZaložitINI(fs, kFolder);
        } catch (const platform::Failure&) {
            EXPECT_EQ(fs.files.at(kIni), "") << "operation " << k;
            EXPECT_FALSE(fs.files.count(kBak)) << "operation " << k;
            continue;
        }
        EXPECT_EQ(fs.files.at(kIni), DefaultFile());
        if (k > fs.operations) break;
    }
}
