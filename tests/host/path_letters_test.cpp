// The path rules by letters of the ANSI code page: in the code pages of
// Chinese, Japanese and Korean the second byte of a letter may be "\", "[",
// "]" or "|", and must not be taken for one.
#include <gtest/gtest.h>

#include <string>

#include "FakeCodePage.h"
#include "FakeShellWorld.h"
#include "platform/CommandLine.h"
#include "platform/FileNames.h"
#include "settings/LineReader.h"
#include "settings/SettingsFile.h"
#include "settings/Text.h"
#include "shell/StartupRegistration.h"

namespace {

using Page = FakeCodePage::Page;

constexpr Page kAllPages[] = {Page::Western1252, Page::Central1250, Page::Cyrillic1251, Page::Utf8,
                              Page::Japanese932, Page::Chinese936,  Page::Korean949,    Page::Chinese950};

TEST(PathLetters, FolderNameAndJoinedPathOfDoubleByteFolders) {
    struct Case {
        Page page;
        std::string path;
        std::string folder;    // FolderOfPath
        std::string name;      // NameWithoutExtension
        std::string settings;  // SettingsPath of the folder: AddBackslash, then "wexdur.ini"
    };
    const Case cases[] = {
        // 932: "機能" is 8B 40 94 5C, "表" 95 5C, "ソ" 83 5C, "ゼ" 83 5B, "ゾ" 83 5D, "ポ" 83 7C, "ア" 83 41.
        {Page::Japanese932, "C:\\\x8B\x40\x94\x5C\\DURAgent.exe", "C:\\\x8B\x40\x94\x5C", "DURAgent",
         "C:\\\x8B\x40\x94\x5C\\wexdur.ini"},
        {Page::Japanese932, "C:\\\x8B\x40\x94\x5C", "C:\\", "\x8B\x40\x94\x5C", "C:\\wexdur.ini"},
        {Page::Japanese932, "D:\\\x95\x5C\\\x83\x5B.\x83\x5D.exe", "D:\\\x95\x5C", "\x83\x5B.\x83\x5D",
         "D:\\\x95\x5C\\wexdur.ini"},
        {Page::Japanese932, "\\\\srv\\\x83\x7C\x83\x5C\\\x83\x41.exe", "\\\\srv\\\x83\x7C\x83\x5C", "\x83\x41",
         "\\\\srv\\\x83\x7C\x83\x5C\\wexdur.ini"},
        // A lead byte at the very end is a letter of its own; the "\" before it is one too.
        {Page::Japanese932, "C:\\a\\\x94", "C:\\a", "\x94", "C:\\a\\wexdur.ini"},
        // 936: "淺" 9C 5C, "籠" BB 5C, "嘯" 87 5B, "慮" 91 5D, "東" 96 7C.
        {Page::Chinese936, "C:\\\x9C\x5C\\\xBB\x5C.exe", "C:\\\x9C\x5C", "\xBB\x5C", "C:\\\x9C\x5C\\wexdur.ini"},
        {Page::Chinese936, "C:\\\x87\x5B\x91\x5D\x96\x7C\\a", "C:\\\x87\x5B\x91\x5D\x96\x7C", "a",
         "C:\\\x87\x5B\x91\x5D\x96\x7C\\wexdur.ini"},
        // 949 has no second byte below "A": "갂" is 81 41, "괔" 82 41.
        {Page::Korean949, "C:\\\x81\x41\\\x82\x41.exe", "C:\\\x81\x41", "\x82\x41", "C:\\\x81\x41\\wexdur.ini"},
        // 950: "許" B3 5C, "功" A5 5C, "蓋" BB 5C, "Ω" A3 5B, "（" A1 5D, "└" A2 7C.
        {Page::Chinese950, "C:\\\xB3\x5C\xA5\x5C\xBB\x5C\\x.exe", "C:\\\xB3\x5C\xA5\x5C\xBB\x5C", "x",
         "C:\\\xB3\x5C\xA5\x5C\xBB\x5C\\wexdur.ini"},
        {Page::Chinese950, "E:\\\xA3\x5B\xA1\x5D\xA2\x7C", "E:\\", "\xA3\x5B\xA1\x5D\xA2\x7C", "E:\\wexdur.ini"},
        // The same bytes in a code page of one byte a letter: "‹@”\" ends in a backslash.
        {Page::Western1252, "C:\\\x8B\x40\x94\x5C\\DURAgent.exe", "C:\\\x8B\x40\x94\x5C", "DURAgent",
         "C:\\\x8B\x40\x94\x5Cwexdur.ini"},
        {Page::Western1252, "C:\\a\\\x94", "C:\\a", "\x94", "C:\\a\\wexdur.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << ": " << c.path);
        const platform::AnsiLetters letters = FakeCodePage::LettersOf(c.page);
        EXPECT_EQ(platform::FolderOfPath(c.path, letters), c.folder);
        EXPECT_EQ(platform::NameWithoutExtension(c.path, letters), c.name);
        EXPECT_EQ(SettingsPath(c.folder, letters), c.settings);
    }
}

TEST(PathLetters, AddBackslashLooksAtTheLastLetter) {
    struct Case {
        Page page;
        std::string folder;
        bool added;
    };
    const Case cases[] = {
        {Page::Japanese932, "C:\\\x8B\x40\x94\x5C", true},     // "C:\機能"
        {Page::Japanese932, "C:\\\x8B\x40\x94\x5C\\", false},  // "C:\機能\"
        {Page::Japanese932, "\x83\x5C\x83\x5C", true},         // "ソソ"
        {Page::Japanese932, "a\\\x94", true},                  // a lead byte alone at the end
        {Page::Japanese932, "\x94\\\\", false},                // "能" and "\"
        {Page::Japanese932, "\xA0\\", false},                  // A0 begins no letter in 932
        {Page::Chinese936, "C:\\\x9C\x5C", true},              // "淺"
        {Page::Chinese936, "C:\\\xA0\x5C", true},              // A0 does in 936
        {Page::Korean949, "C:\\\x81\x41\\", false},            // "갂\"
        {Page::Chinese950, "C:\\\xB3\x5C\xA5\x5C", true},      // "許功"
        {Page::Western1252, "C:\\\x94\x5C", false},            // "”\"
        {Page::Utf8, "C:\\\xE8\x83\xBD", true},                // "能" in UTF-8 holds no "\"
        {Page::Utf8, "C:\\\xE8\x83\xBD\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << ": " << c.folder);
        EXPECT_EQ(AddBackslash(c.folder, FakeCodePage::LettersOf(c.page)), c.added ? c.folder + "\\" : c.folder);
    }
}

// A second byte is never a separator before a device's name; the superscript
// digits one to three are device digits where the code page writes them.
TEST(PathLetters, DeviceNamesAreFoundByLetters) {
    struct Case {
        Page page;
        std::string path;
        bool device;
    };
    const Case cases[] = {
        // "表CON.lng": the name is not CON, though the byte before "CON" is "\".
        {Page::Japanese932,
         "C:\\dir\\\x95\x5C"
         "CON.lng",
         false},
        {Page::Japanese932, "C:\\\x95\x5C\\CON.lng", true},
        {Page::Japanese932, "C:\\d\\\x83\x5Cnul", false},
        {Page::Chinese936,
         "C:\\d\\\x9C\x5C"
         "aux",
         false},
        {Page::Chinese936, "C:\\\x9C\x5C\\aux", true},
        {Page::Chinese950,
         "C:\\x\\\xB3\x5C"
         "com1.txt",
         false},
        {Page::Chinese950, "C:\\\xB3\x5C\\com1.txt", true},
        {Page::Korean949, "C:\\\x81\x41\\prn", true},
        {Page::Western1252, "COM\xB9", true},             // COM¹
        {Page::Western1252, "com\xB2", true},             // com²
        {Page::Western1252, "C:\\d\\LPT\xB3.txt", true},  // LPT³.txt
        {Page::Western1252, "lpt\xB9 .log", true},
        {Page::Western1252, "COM\xB9:", true},
        {Page::Western1252, "COM\xBC", false},      // COM¼
        {Page::Western1252, "COM\xB9\xB9", false},  // COM¹¹
        {Page::Western1252, "CO\xB9", false},
        {Page::Western1252, "AUX\xB9", false},
        {Page::Central1250, "COM\xB9", false},     // COMą
        {Page::Cyrillic1251, "LPT\xB9", false},    // LPT№
        {Page::Japanese932, "COM\xB2", false},     // COMｲ, a katakana of one byte
        {Page::Korean949, "COM\xA9\xF6", true},    // COM¹ in two bytes
        {Page::Korean949, "LPT\xA9\xF8.x", true},  // LPT³
        {Page::Korean949, "COM\xA9\xF9", false},
        {Page::Utf8, "COM\xC2\xB9", true},
        {Page::Utf8, "COM\xB9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << ": " << c.path);
        EXPECT_EQ(platform::IsDeviceName(c.path, FakeCodePage::LettersOf(c.page)), c.device);
    }
}

// The rules of the tables elsewhere, written in ASCII, hold in every code page.
TEST(PathLetters, AsciiPathsAreTheSameInEveryCodePage) {
    const char* paths[] = {"C:\\Tools\\Agent\\DURAgent.exe",
                           "D:\\",
                           "",
                           "a\\\\",
                           "dir/",
                           "\\\\.\\NUL",
                           "C:\\dir\\Com1.log",
                           "COM10",
                           "C:\\x\\agent.v2.exe"};
    const platform::AnsiLetters bytes;
    for (const Page page : kAllPages) {
        const platform::AnsiLetters letters = FakeCodePage::LettersOf(page);
        for (const std::string path : paths) {
            SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << ": " << path);
            EXPECT_EQ(AddBackslash(path, letters), AddBackslash(path, bytes));
            EXPECT_EQ(platform::FolderOfPath(path, letters), platform::FolderOfPath(path, bytes));
            EXPECT_EQ(platform::NameWithoutExtension(path, letters), platform::NameWithoutExtension(path, bytes));
            EXPECT_EQ(platform::IsDeviceName(path, letters), platform::IsDeviceName(path, bytes));
        }
    }
}

// Blanks and quotes are below every second byte (40 and up in all four code
// pages), so the command line splits at the same place by bytes as by letters.
TEST(PathLetters, TheCommandLineSplitsAfterAProgramPathOfDoubleByteLetters) {
    const std::string folder = "C:\\\x8B\x40\x94\x5C \x83\x7C\x83\x5B";  // "C:\機能 ポゼ"
    const std::string module = folder + "\\DURAgent.exe";
    const auto asGiven = [](const std::string& path) { return path; };
    const struct {
        std::string line;
        std::string arguments;
    } cases[] = {
        {module + " -startup", "-startup"},
        {"\"" + module + "\" -startup", "-startup"},
        {"\"" + module + "\"-startup", "-startup"},
        {module, ""},
        {folder + "\\DURAgent -startup \x94\x5C", "-startup \x94\x5C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::ArgumentText(c.line, module, asGiven), c.arguments);
    }
    EXPECT_EQ(platform::TextAfterProgramPath("C:\\\x94\x5C\\a.exe \x83\x5C -startup"), "\x83\x5C -startup");
}

// A header is a whole line and a key the line's first bytes, all below 80:
// second bytes "[", "]", "\" and "|" in other lines and in values change nothing.
TEST(PathLetters, SettingsLinesWithDoubleByteLettersAreReadWhole) {
    const std::string value = "\x83\x5C\x83\x5B\x83\x5D\x83\x7C.lng";  // "ソゼゾポ.lng"
    const std::string settings = FakeShellWorld::Text(
        {"\x83\x5B\x83\x5D", "[WEXdur]", "Path = C:\\\x8B\x40\x94\x5C\\modules\\", "LanguagePack = " + value,
         "\x81\x5B[DURAgent]", "", "[DURAgent]\x83\x5D", "[DURAgent]", "StartUp = \x94\x5C"});
    TextLines text(settings);
    const SettingsFound found = ReadSettings(text);
    EXPECT_EQ(found.languagePack, value);
    EXPECT_EQ(found.startUp, std::optional<bool>(true));
}

// The program path of a Run value ends where the blanks before its arguments
// begin; a second byte is never a blank or a quote.
TEST(PathLetters, ARunValueOfADoubleBytePathNamesItsProgram) {
    const std::string folder = "C:\\\x8B\x40\x94\x5C \x83\x7C";  // "C:\機能 ポ"
    FakeFileSystem fs;
    fs.files[folder + "\\DURAgent.exe"] = "MZ";
    const struct {
        std::string value;
        RunProgram expected;
    } cases[] = {
        {folder + "\\DURAgent.exe -startup", RunProgram::Present},
        {"\"" + folder + "\\DURAgent.exe\" -startup", RunProgram::Present},
        {folder + "\\DURAgent -startup", RunProgram::Present},
        {folder + "\\\x95\x5C.exe -startup", RunProgram::Missing},  // "表.exe"
        {"C:\\\x8B\x40\x94\x5C\\DURAgent.exe -startup", RunProgram::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RunProgramOf(c.value, fs), c.expected);
    }
}

// The agent started from a folder whose last letter's second byte is "\":
// its settings file, the "Path" line, the Run value, the main program, the
// language pack and the line rewrite all stay in that folder.
TEST(PathLetters, AnAgentInADoubleByteFolderKeepsEveryFileAndItsRunValueThere) {
    const struct {
        Page page;
        std::string folder;
    } cases[] = {
        {Page::Japanese932, "C:\\\x8B\x40\x94\x5C"},       // C:\機能
        {Page::Chinese936, "D:\\\x9C\x5C\x96\x7C"},        // D:\淺東
        {Page::Korean949, "C:\\\x81\x41"},                 // C:\갂
        {Page::Chinese950, "E:\\Apps\\\xB3\x5C\xA5\x5C"},  // E:\Apps\許功
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(c.page) << ": " << c.folder);
        FakeShellWorld w(c.folder, c.page);
        const std::string in = c.folder + "\\";
        w.fs.files[in + "WEXdur.exe"] = "MZ";
        w.fs.files[in + "pack.lng"] = FakeShellWorld::Text({"[Credits.Window]", "Window.Caption = Authors"});
        ASSERT_TRUE(w.Start());

        ASSERT_TRUE(w.fs.files.count(in + "wexdur.ini"));
        std::vector<std::string> lines = DefaultSettingsLines(c.folder, FakeCodePage::LettersOf(c.page));
        EXPECT_EQ(lines.at(6), "Path = " + in + "modules\\");
        EXPECT_EQ(w.fs.files.at(in + "wexdur.ini"), FakeShellWorld::Text(lines));
        EXPECT_EQ(w.RunValue(), in + "DURAgent.exe -startup");
        EXPECT_TRUE(w.main.menu().Enabled(MenuItem::mnuRunDur));

        w.Choose("Launch on Startup");
        lines.at(15) = "StartUp = 1";
        EXPECT_EQ(w.fs.files.at(in + "wexdur.ini"), FakeShellWorld::Text(lines));
        w.Choose("Run WEX&dur");
        ASSERT_EQ(w.process.started.size(), 1u);
        EXPECT_EQ(w.process.started[0].path, in + "wexdur.exe");

        w.shared.LanguagePack = "pack.lng";
        w.Choose("Credits");
        ASSERT_FALSE(w.dialogs.created.empty());
        EXPECT_EQ(w.dialogs.created.back()->caption, "DURAgent - Authors");

        EXPECT_TRUE(w.boxes.shown.empty());
        for (const auto& [path, text] : w.fs.files) EXPECT_TRUE(path.starts_with(in)) << "written outside: " << path;
    }
}

}  // namespace
