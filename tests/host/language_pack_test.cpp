#include <gtest/gtest.h>

#include "FakeFileSystem.h"
#include "settings/LanguagePack.h"

namespace {

const std::string kFolder = "C:\\DUR";

MainWindowTexts Load(const std::string& text) {
    FakeFileSystem fs;
    fs.files["C:\\DUR\\pack.lng"] = text;
    MainWindowTexts texts;
    LookupTexts(fs, LanguageFilePath(kFolder, "pack.lng"), kMainWindowKeys, texts);
    EXPECT_EQ(fs.openFiles, 0);
    return texts;
}

}  // namespace

TEST(LanguagePack, LocationIsTheProgramFolderAndTheValueUnchanged) {
    EXPECT_EQ(LanguageFilePath("C:\\DUR", "Czech.lng"), "C:\\DUR\\Czech.lng");
    EXPECT_EQ(LanguageFilePath("D:\\", "lang\\cz"), "D:\\lang\\cz");
    EXPECT_EQ(LanguageFilePath("C:\\DUR", "..\\x"), "C:\\DUR\\..\\x");
    EXPECT_FALSE(UsesLanguageFile("Main"));
    EXPECT_TRUE(UsesLanguageFile("main"));
    EXPECT_TRUE(UsesLanguageFile("Main "));
    EXPECT_TRUE(UsesLanguageFile(""));
}

TEST(LanguagePack, MainWindowKeysReplaceTheirTextsOnly) {
    const MainWindowTexts builtIn;
    // Each row: the file, and the one text expected to change (or none).
    const struct { const char* name; std::string file; std::string MainWindowTexts::*changed; std::string value; } cases[] = {
        {"warning title only", "[MsgBox.Titles]\r\nWarning.Title = X\r\n", &MainWindowTexts::warningTitle, "X"},
        {"Menu11 of Agent.Program is Run", "[Agent.Program]\r\nMenu11.Caption = X\r\n", &MainWindowTexts::runDur, "X"},
        {"Menu11 of Main.Window is Settings", "[Main.Window]\r\nMenu11.Caption = X\r\n", &MainWindowTexts::nastav, "X"},
        {"empty value gives an empty caption", "[Agent.Program]\r\nMenu12.Caption = \r\n", &MainWindowTexts::trayClose, ""},
        {"Menu3 does not match Menu31", "[Main.Window]\r\nMenu31.Caption = C\r\n", &MainWindowTexts::credits, "C"},
        {"Menu15 does not match Menu151", "[Agent.Program]\r\nMenu151.Caption = F\r\n", &MainWindowTexts::mp3Play, "F"},
        {"Menu3 itself", "[Main.Window]\r\nMenu3.Caption = O\r\n", &MainWindowTexts::oprog, "O"},
        {"last of two sections wins",
         "[Agent.Program]\r\nMenu12.Caption = A\r\n\r\n[Agent.Program]\r\nMenu12.Caption = B\r\n", &MainWindowTexts::trayClose, "B"},
        {"header directly after a body is a body line",
         "[Agent.Program]\r\nOther = 1\r\n[Main.Window]\r\nMenu11.Caption = X\r\nMenu3.Caption = Y\r\n",
         &MainWindowTexts::runDur, "X"},
        {"header as the last line", "[MsgBox.Titles]\r\nNotice.Title = N\r\n\r\n[MsgBox.Titles]", &MainWindowTexts::noticeTitle, "N"},
        {"unknown keys and sections are passed over", "[Other]\r\nMenu12.Caption = Z\r\n\r\n[Agent.Program]\r\nUnknown = 1\r\n", nullptr, ""},
        {"lower-case header", "[agent.program]\r\nMenu12.Caption = Z\r\n", nullptr, ""},
        {"ampersand kept", "[Agent.Program]\r\nMenu151.Caption = &Najít\r\n", &MainWindowTexts::mp3Play, "&Najít"},
    };
    for (const auto& c : cases) {
        const MainWindowTexts texts = Load(c.file);
        MainWindowTexts expected;
        if (c.changed) expected.*(c.changed) = c.value;
        for (const auto& key : kMainWindowKeys)
            EXPECT_EQ(texts.*(key.text), expected.*(key.text)) << c.name << ": " << key.section << " " << key.key;
    }
    // The header-after-body case also took Menu15 from the first section.
    EXPECT_EQ(Load("[Agent.Program]\r\nMenu15.Caption = F\r\n[Main.Window]\r\n").fce, "F");
}

TEST(LanguagePack, EveryKeyOfTheTableIsFound) {
    std::string file;
    std::string_view section;
    for (const auto& key : kMainWindowKeys) {
        if (key.section != section) file += std::string(file.empty() ? "" : "\r\n") + std::string(key.section) + "\r\n";
        section = key.section;
        file += std::string(key.key) + " = <" + std::string(key.key) + ">\r\n";
    }
    const MainWindowTexts texts = Load(file);
    for (const auto& key : kMainWindowKeys) EXPECT_EQ(texts.*(key.text), "<" + std::string(key.key) + ">");
}

TEST(LanguagePack, AMissingFolderOrLockedFileLeavesTheBuiltInTexts) {
    FakeFileSystem fs;
    fs.files["C:\\DUR\\locked.lng"] = "[MsgBox.Titles]\r\nWarning.Title = X\r\n";
    fs.locked.insert("C:\\DUR\\locked.lng");
    fs.files["C:\\DUR\\folder"] = "";
    fs.folders.insert("C:\\DUR\\folder");
    for (const char* name : {"missing.lng", "locked.lng", "folder"}) {
        MainWindowTexts texts;
        LookupTexts(fs, LanguageFilePath(kFolder, name), kMainWindowKeys, texts);
        EXPECT_EQ(texts.warningTitle, "Warning") << name;
    }
}
