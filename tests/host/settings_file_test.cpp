#include <gtest/gtest.h>

#include "FakeFileSystem.h"
#include "settings/LineReader.h"
#include "settings/SettingsFile.h"

namespace {

const std::string kFolder = "C:\\Program Files\\DUR";
const std::string kIni = "C:\\Program Files\\DUR\\wexdur.ini";
const std::string kBak = "C:\\Program Files\\DUR\\wexdur.bak";

const char kDefaultFile[] =
    "[WEXdur]\r\nPrinthead = 1\r\nSizehead = 1\r\nPaper = 2\r\nTabs = 1\r\nExtrahead = 1\r\n"
    "Path = C:\\Program Files\\DUR\\modules\\\r\nSortName = 0\r\nIconUse = 0\r\nLastChange = 0\r\n"
    "GraphicMenu = 1\r\nLanguagePack = Main\r\nMP3Player = -[0]-\r\n\r\n[DURAgent]\r\nStartUp = 0\r\n";

AgentSettings Read(const std::string& text, AgentSettings start = {}) {
    TextLines lines(text);
    ReadSettings(lines, start);
    return start;
}

}  // namespace

TEST(ZaložitINI, WritesTheSixteenDefaultLinesWithCrLf) {
    FakeFileSystem fs;
    ZaložitINI(fs, kFolder);
    EXPECT_EQ(fs.files.at(kIni), kDefaultFile);
    EXPECT_FALSE(fs.files.count(kBak));
    EXPECT_EQ(fs.openFiles, 0);
}

TEST(ZaložitINI, RootFolderGetsOneBackslashInThePathLine) {
    FakeFileSystem fs;
    ZaložitINI(fs, "D:\\");
    const std::string& text = fs.files.at("D:\\wexdur.ini");
    EXPECT_NE(text.find("\r\nPath = D:\\modules\\\r\n"), std::string::npos);
    EXPECT_EQ(DefaultSettingsLines("D:\\").size(), 16u);
}

TEST(ZaložitINI, AFailureNamesTheFileLeavesTheOldFileAndNoTemporaryFile) {
    const struct { const char* name; bool lockIni; bool readOnlyBak; } cases[] = {
        {"settings file locked", true, false},
        {"temporary file cannot be created", false, true},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.files[kIni] = "";
        if (c.lockIni) fs.locked.insert(kIni);
        if (c.readOnlyBak) fs.readOnly.insert(kBak);
        try {
            ZaložitINI(fs, kFolder);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const platform::Failure& failure) {
            EXPECT_NE(failure.Number(), 0u) << c.name;
            EXPECT_NE(failure.Description().find(c.lockIni ? kIni : kBak), std::string::npos) << failure.what();
        }
        EXPECT_EQ(fs.files.at(kIni), "") << c.name;
        EXPECT_FALSE(fs.files.count(kBak)) << c.name;
    }
}

TEST(ZkouškaINI, TrueOnlyForAReadableFileWithData) {
    const struct { const char* name; const char* content; bool locked; bool result; } cases[] = {
        {"missing", nullptr, false, false},
        {"empty", "", false, false},
        {"one byte", "x", false, true},
        {"default", kDefaultFile, false, true},
        {"locked without sharing", kDefaultFile, true, false},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        if (c.content) fs.files[kIni] = c.content;
        if (c.locked) fs.locked.insert(kIni);
        EXPECT_EQ(ZkouškaINI(fs, kFolder), c.result) << c.name;
        EXPECT_EQ(fs.files.count(kIni), c.content ? 1u : 0u) << c.name << ": the test changed the file";
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}

TEST(ZpracováníINI, ReadsLanguagePackAndStartUpOfTheirSections) {
    const struct { const char* name; std::string text; std::string pack; bool startUp; } cases[] = {
        {"default file", kDefaultFile, "Main", false},
        {"StartUp = 1", "[DURAgent]\r\nStartUp = 1\r\n", "", true},
        {"StartUp = yes", "[DURAgent]\r\nStartUp = yes\r\n", "", true},
        {"StartUp with empty value", "[DURAgent]\r\nStartUp = \r\n", "", true},
        {"StartUp=0 without blanks", "[DURAgent]\r\nStartUp=0\r\n", "", true},
        {"no DURAgent section", "[WEXdur]\r\nLanguagePack = Czech.lng\r\n", "Czech.lng", false},
        {"sections in the other order", "[DURAgent]\r\nStartUp = 1\r\n\r\n[WEXdur]\r\nLanguagePack = X\r\n", "X", true},
        {"DURAgent right after the WEXdur body",
         "[WEXdur]\r\nLanguagePack = A\r\n[DURAgent]\r\nStartUp = 1\r\n", "A", false},
        {"header in lower case", "[wexdur]\r\nLanguagePack = A\r\n", "", false},
        {"header with a trailing blank", "[WEXdur] \r\nLanguagePack = A\r\n", "", false},
        {"indented key", "[WEXdur]\r\n  LanguagePack = A\r\n", "", false},
        {"last line wins", "[WEXdur]\r\nLanguagePack = A\r\nLanguagePack = B\r\n", "B", false},
        {"repeated sections", "[WEXdur]\r\nLanguagePack = A\r\n\r\n[WEXdur]\r\nLanguagePack = B\r\n", "B", false},
        {"key after the closing empty line", "[WEXdur]\r\n\r\nLanguagePack = A\r\n", "", false},
        {"blank line does not close the body", "[WEXdur]\r\n \r\nLanguagePack = A\r\n", "A", false},
        {"header as the last line", "[WEXdur]\r\nLanguagePack = A\r\n\r\n[DURAgent]", "A", false},
        {"no line end after the last line", "[DURAgent]\r\nStartUp = 1", "", true},
        {"lone LF line ends", "[WEXdur]\nLanguagePack = L\n\n[DURAgent]\nStartUp = 1\n", "L", true},
        {"lone CR line ends", "[WEXdur]\rLanguagePack = C\r\r[DURAgent]\rStartUp = 1\r", "C", true},
        {"keys before any header", "LanguagePack = A\r\nStartUp = 1\r\n", "", false},
        {"value keeps a trailing blank", "[WEXdur]\r\nLanguagePack = Main \r\n", "Main ", false},
        {"empty file", "", "", false},
    };
    for (const auto& c : cases) {
        const AgentSettings s = Read(c.text);
        EXPECT_EQ(s.LanguagePack, c.pack) << c.name;
        EXPECT_EQ(s.startUp, c.startUp) << c.name;
    }
}

TEST(ZpracováníINI, StartUpZeroClearsAndAMissingLineKeepsTheCheckMark) {
    AgentSettings checked;
    checked.startUp = true;
    EXPECT_FALSE(Read("[DURAgent]\r\nStartUp = 0\r\n", checked).startUp);
    EXPECT_TRUE(Read("[DURAgent]\r\nOther = 0\r\n", checked).startUp);
}

TEST(ZpracováníINI, AMissingOrLockedFileChangesNothing) {
    for (bool locked : {false, true}) {
        FakeFileSystem fs;
        if (locked) {
            fs.files[kIni] = "[WEXdur]\r\nLanguagePack = X\r\n";
            fs.locked.insert(kIni);
        }
        AgentSettings s{"Before", true};
        ZpracováníINI(fs, kFolder, s);
        EXPECT_EQ(s.LanguagePack, "Before");
        EXPECT_TRUE(s.startUp);
    }
}

TEST(ZpracováníINI, AReadErrorKeepsWhatWasReadAndClosesTheFile) {
    FakeFileSystem fs;
    fs.files[kIni] = "[WEXdur]\r\nLanguagePack = A\r\nLanguagePack = B\r\n";
    fs.readBlock = 16;
    fs.failAt = 3;  // open, first block, then the second block fails
    AgentSettings s;
    ZpracováníINI(fs, kFolder, s);
    EXPECT_EQ(s.LanguagePack, "");  // the first line of the key ends in the second block
    EXPECT_EQ(fs.openFiles, 0);
    fs.failAt = 4;
    ZpracováníINI(fs, kFolder, s);
    fs.failAt = 0;
    AgentSettings whole;
    ZpracováníINI(fs, kFolder, whole);
    EXPECT_EQ(whole.LanguagePack, "B");
}

TEST(dosazení_neznámých, DefaultsOnlyAnEmptyLanguagePack) {
    const struct { const char* in; const char* out; } cases[] = {{"", "Main"}, {"main", "main"}, {" ", " "}};
    for (const auto& c : cases) {
        AgentSettings s{c.in, true};
        dosazení_neznámých(s);
        EXPECT_EQ(s.LanguagePack, c.out);
        EXPECT_TRUE(s.startUp);
    }
}
