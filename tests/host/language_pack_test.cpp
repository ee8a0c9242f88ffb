/*
 * Tests how the main window's texts are read from a language pack file. Each helper starts from an
 * array holding the built-in text for every row of kMainWindowKeys and runs ScanMainWindowTexts
 * over a FakeFileSystem. The scan's callback overwrites a row by its index. Load also checks that
 * the scan closed every file it opened. The tests cover where the pack is looked for, which key
 * changes which row, that every key of the table is found, and that a missing, locked or
 * unreadable file, or a line too long to hold, leaves what was read so far.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "FakeFileSystem.h"
#include "settings/LanguagePack.h"
#include "shell/MainWindowTexts.h"

namespace {

// The program folder every pack path below is joined to; Load's hard-coded "C:\\DUR\\pack.lng" is
// what LanguageFilePath(kFolder, "pack.lng") yields.
const std::string kFolder = "C:\\DUR";

// The main window's texts by row of kMainWindowKeys.
using MainWindowTexts = std::array<std::string, kMainWindowKeys.size()>;

// The expected texts when the file changes nothing: row i holds BuiltInText of kMainWindowKeys[i].
MainWindowTexts BuiltIn() {
    MainWindowTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(BuiltInText(kMainWindowKeys[i]));
    return texts;
}

MainWindowTexts Scan(FakeFileSystem& fs, const std::string& name) {
    // Rows the scan never reports keep their built-in text, so a result can be compared whole
    // against BuiltIn().
    MainWindowTexts texts = BuiltIn();
    ScanMainWindowTexts(fs, LanguageFilePath(kFolder, name),
                        [&](std::size_t i, const std::string& value) { texts[i] = value; });
    return texts;
}

MainWindowTexts Load(const std::string& text) {
    FakeFileSystem fs;
    fs.files["C:\\DUR\\pack.lng"] = text;
    const MainWindowTexts texts = Scan(fs, "pack.lng");
    // The open count must be back to zero once the scan returns, whether or not any key matched.
    EXPECT_EQ(fs.openFiles, 0);
    return texts;
}

// The row of a key; fails the test for a key the table does not hold.
std::size_t Row(std::string_view section, std::string_view key) {
    for (std::size_t i = 0; i < kMainWindowKeys.size(); ++i)
        if (kMainWindowKeys[i].key.section == section && kMainWindowKeys[i].key.key == key) return i;
    // A failure is added rather than asserted, so the test goes on; returning 0 keeps the index in
    // range for the caller.
    ADD_FAILURE() << section << " " << key;
    return 0;
}
// Equal to the table's size, so it is never a real row; a case using it expects every text to stay
// built in.
constexpr std::size_t kNone = kMainWindowKeys.size();

}  // namespace

TEST(LanguagePack, LocationIsTheProgramFolderAndTheValueUnchanged) {
    // The name is appended after one backslash, none added when the folder already ends in one
    // ("D:\\"), and the name is taken as given, even with "..".
    EXPECT_EQ(LanguageFilePath("C:\\DUR", "Czech.lng"), "C:\\DUR\\Czech.lng");
    EXPECT_EQ(LanguageFilePath("D:\\", "lang\\cz"), "D:\\lang\\cz");
    EXPECT_EQ(LanguageFilePath("C:\\DUR", "..\\x"), "C:\\DUR\\..\\x");
    // Only the exact text "Main" means no language file: the match is case-sensitive, blanks are
    // not trimmed, and an empty name still uses a file.
    EXPECT_FALSE(UsesLanguageFile("Main"));
    EXPECT_TRUE(UsesLanguageFile("main"));
    EXPECT_TRUE(UsesLanguageFile("Main "));
    EXPECT_TRUE(UsesLanguageFile(""));
}

// The rules of the scan itself are tabled once for every reader (section
// scan test); these rows are the main window's keys.
TEST(LanguagePack, MainWindowKeysReplaceTheirTextsOnly) {
    // "Menu11.Caption" lives in two sections, so each row is looked up by section and key
    // together.
    const std::size_t warningTitle = Row("[MsgBox.Titles]", "Warning.Title"),
                      runDur = Row("[Agent.Program]", "Menu11.Caption"),
                      nastav = Row("[Main.Window]", "Menu11.Caption"), credits = Row("[Main.Window]", "Menu31.Caption"),
                      oprog = Row("[Main.Window]", "Menu3.Caption"),
                      mp3Play = Row("[Agent.Program]", "Menu151.Caption");
    // Each row: the file, and the one text expected to change (or none).
    const struct {
        const char* name;
        std::string file;
        // The row expected to take value, or kNone.
        std::size_t changed;
        std::string value;
    } cases[] = {
        {"warning title only", "[MsgBox.Titles]\r\nWarning.Title = X\r\n", warningTitle, "X"},
        {"Menu11 of Agent.Program is Run", "[Agent.Program]\r\nMenu11.Caption = X\r\n", runDur, "X"},
        {"Menu11 of Main.Window is Settings", "[Main.Window]\r\nMenu11.Caption = X\r\n", nastav, "X"},
        {"Menu3 does not match Menu31", "[Main.Window]\r\nMenu31.Caption = C\r\n", credits, "C"},
        {"Menu15 does not match Menu151", "[Agent.Program]\r\nMenu151.Caption = F\r\n", mp3Play, "F"},
        {"Menu3 itself", "[Main.Window]\r\nMenu3.Caption = O\r\n", oprog, "O"},
        {"header directly after a body is a body line",
         "[Agent.Program]\r\nOther = 1\r\n[Main.Window]\r\nMenu11.Caption = X\r\nMenu3.Caption = Y\r\n", runDur, "X"},
        {"ampersand kept", "[Agent.Program]\r\nMenu151.Caption = &Najít\r\n", mp3Play, "&Najít"},
    };
    for (const auto& c : cases) {
        const MainWindowTexts texts = Load(c.file);
        MainWindowTexts expected = BuiltIn();
        if (c.changed != kNone) expected[c.changed] = c.value;
        // Every row is compared, so a key that also changed a second row, or a prefix such as
        // Menu3 matching Menu31, fails here.
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], expected[i])
                << c.name << ": " << kMainWindowKeys[i].key.section << " " << kMainWindowKeys[i].key.key;
    }
    // The header-after-body case also took Menu15 from the first section.
    EXPECT_EQ(
        Load("[Agent.Program]\r\nMenu15.Caption = F\r\n[Main.Window]\r\n")[Row("[Agent.Program]", "Menu15.Caption")],
        "F");
}

TEST(LanguagePack, EveryKeyOfTheTableIsFound) {
    std::string file;
    std::string_view section;
    for (const auto& [key, item, message] : kMainWindowKeys) {
        // A blank line goes before every header but the first, since a header directly after a
        // body line is read as a body line and would not start the next section.
        if (key.section != section) file += std::string(file.empty() ? "" : "\r\n") + std::string(key.section) + "\r\n";
        section = key.section;
        // Each value is the key in angle brackets, so a mismatch shows which key landed in which
        // row.
        file += std::string(key.key) + " = <" + std::string(key.key) + ">\r\n";
    }
    const MainWindowTexts texts = Load(file);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], "<" + std::string(kMainWindowKeys[i].key.key) + ">");
}

TEST(LanguagePack, AMissingFolderOrLockedFileLeavesTheBuiltInTexts) {
    FakeFileSystem fs;
    fs.files["C:\\DUR\\locked.lng"] = "[MsgBox.Titles]\r\nWarning.Title = X\r\n";
    fs.locked.insert("C:\\DUR\\locked.lng");
    fs.files["C:\\DUR\\folder"] = "";
    fs.folders.insert("C:\\DUR\\folder");
    // A name with no file, a locked file and a path that is a folder each leave all texts built
    // in.
    for (const char* name : {"missing.lng", "locked.lng", "folder"}) {
        EXPECT_EQ(Scan(fs, name), BuiltIn()) << name;
    }
}

// A line too long for the 32-bit agent to hold ends the scan as any other
// failure does: what was read before it stays, and nothing escapes.
TEST(LanguagePack, ALineTooLongToHoldEndsTheScanQuietly) {
    const std::string head = "[MsgBox.Titles]\r\nWarning.Title = X\r\n";
    const struct {
        const char* name;
        std::function<void()> overflow;
    } cases[] = {
        {"memory runs out", [] { throw std::bad_alloc(); }},
        {"longer than the longest string", [] { throw std::length_error("basic_string::_M_create"); }},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        // The second line is 5000 bytes long and has no line end.
        fs.files["C:\\DUR\\pack.lng"] = head + "Notice.Title = " + std::string(5000, 'n');
        // Reading past the head plus four bytes of the next line runs overLimit, which throws as a
        // string too long to hold would.
        fs.readLimit = head.size() + 4;
        fs.overLimit = c.overflow;
        // Declared outside EXPECT_NO_THROW so the results can still be checked after the scan.
        MainWindowTexts texts;
        EXPECT_NO_THROW(texts = Scan(fs, "pack.lng")) << c.name;
        // The head's Warning.Title was read before the throw and stays "X".
        EXPECT_EQ(texts[Row("[MsgBox.Titles]", "Warning.Title")], "X") << c.name;
        // The overlong line is dropped, so Notice.Title keeps its built-in text.
        EXPECT_EQ(texts[Row("[MsgBox.Titles]", "Notice.Title")], "Notice") << c.name;
        // The file is closed even though the read threw.
        EXPECT_EQ(fs.openFiles, 0) << c.name;
    }
}
