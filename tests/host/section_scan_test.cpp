// The rules of the one section scan that every reader shares, as one table,
// run against each reader with that reader's own section and key: the
// settings file, the main window's language scan and each secondary
// window's scan.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "FakeDialogsWorld.h"
#include "FakeFileSystem.h"
#include "settings/LanguagePack.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowTexts.h"

namespace {

// The names a row's text is built from.
struct Names {
    std::string header;      // the reader's section, "[WEXdur]"
    std::string key;         // one of its keys, "LanguagePack"
    std::string other;       // another section of the same reader; empty when it has one only
    bool wholeKeys = false;  // a longer key is another key (the settings); else the first characters count
};

struct Rule {
    const char* name;
    std::function<std::string(const Names&)> text;
    std::optional<std::string> value;  // what the reader takes for the key; nullopt: nothing
    bool needsOther = false;           // only for readers of more than one section
    std::optional<bool> wholeKeys{};   // only for readers with (or without) whole keys; nothing: every reader
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const std::string kBom = "\xEF\xBB\xBF";

const Rule kRules[] = {
    {"key in its section", [](const Names& n) { return n.header + "\r\n" + n.key + " = A\r\n"; }, "A"},
    {"empty value", [](const Names& n) { return n.header + "\r\n" + n.key + " = \r\n"; }, ""},
    {"nothing after the equals sign", [](const Names& n) { return n.header + "\r\n" + n.key + " =\r\n"; }, ""},
    {"no blanks: the value starts two characters after the equals sign",
     [](const Names& n) { return n.header + "\r\n" + n.key + "=Deutsch\r\n"; }, "eutsch"},
    {"the value keeps a trailing blank", [](const Names& n) { return n.header + "\r\n" + n.key + " = Main \r\n"; },
     "Main "},
    {"language packs: only the key's length is compared",
     [](const Names& n) { return n.header + "\r\n" + n.key + "X = A\r\n"; }, "A", false, false},
    {"settings: a longer key is another key", [](const Names& n) { return n.header + "\r\n" + n.key + "X = A\r\n"; },
     std::nullopt, false, true},
    {"settings: a key followed by a tab is another key",
     [](const Names& n) { return n.header + "\r\n" + n.key + "\t= A\r\n"; }, std::nullopt, false, true},
    // Without "=" the value is all but the line's first character: "anguagePack".
    {"settings: a key alone on its line", [](const Names& n) { return n.header + "\r\n" + n.key + "\r\n"; },
     "anguagePack", false, true},
    {"a shorter key does not match",
     [](const Names& n) { return n.header + "\r\n" + n.key.substr(0, n.key.size() - 1) + " = A\r\n"; }, std::nullopt},
    {"key in another case", [](const Names& n) { return n.header + "\r\n" + Lower(n.key) + " = A\r\n"; }, std::nullopt},
    {"indented key", [](const Names& n) { return n.header + "\r\n  " + n.key + " = A\r\n"; }, std::nullopt},
    {"header in another case", [](const Names& n) { return Lower(n.header) + "\r\n" + n.key + " = A\r\n"; },
     std::nullopt},
    {"header with a trailing blank", [](const Names& n) { return n.header + " \r\n" + n.key + " = A\r\n"; },
     std::nullopt},
    {"header with a leading blank", [](const Names& n) { return " " + n.header + "\r\n" + n.key + " = A\r\n"; },
     std::nullopt},
    {"key before any header", [](const Names& n) { return n.key + " = A\r\n\r\n" + n.header + "\r\n"; }, std::nullopt},
    {"key after the empty line that closes the body",
     [](const Names& n) { return n.header + "\r\n\r\n" + n.key + " = A\r\n"; }, std::nullopt},
    {"a line of blanks does not close the body",
     [](const Names& n) { return n.header + "\r\n \r\n" + n.key + " = A\r\n"; }, "A"},
    {"the last line wins", [](const Names& n) { return n.header + "\r\n" + n.key + " = A\r\n" + n.key + " = B\r\n"; },
     "B"},
    {"the last of repeated sections wins",
     [](const Names& n) { return n.header + "\r\n" + n.key + " = A\r\n\r\n" + n.header + "\r\n" + n.key + " = B\r\n"; },
     "B"},
    {"the key in an unknown section", [](const Names& n) { return "[Unknown.Section]\r\n" + n.key + " = A\r\n"; },
     std::nullopt},
    {"a header right after an unknown section's body is seen",
     [](const Names& n) { return "[Unknown.Section]\r\nX = 1\r\n" + n.header + "\r\n" + n.key + " = A\r\n"; }, "A"},
    {"a header right after another section's body is a body line",
     [](const Names& n) { return n.other + "\r\nX = 1\r\n" + n.header + "\r\n" + n.key + " = A\r\n"; }, std::nullopt,
     true},
    {"a header as the last line keeps what was read",
     [](const Names& n) { return n.header + "\r\n" + n.key + " = A\r\n\r\n" + n.header; }, "A"},
    {"no line end after the last line", [](const Names& n) { return n.header + "\r\n" + n.key + " = A"; }, "A"},
    {"LF line ends", [](const Names& n) { return n.header + "\n" + n.key + " = A\n\n" + n.key + " = B\n"; }, "A"},
    {"CR line ends", [](const Names& n) { return n.header + "\r" + n.key + " = A\r\r" + n.key + " = B\r"; }, "A"},
    {"an empty file", [](const Names&) { return std::string(); }, std::nullopt},
    // A UTF-8 editor's byte-order mark is skipped at the very start only;
    // the text stays bytes, nothing is converted.
    {"a byte-order mark before the first header",
     [](const Names& n) { return kBom + n.header + "\r\n" + n.key + " = A\r\n"; }, "A"},
    {"a byte-order mark with LF line ends", [](const Names& n) { return kBom + n.header + "\n" + n.key + " = A\n"; },
     "A"},
    {"a byte-order mark alone on the first line",
     [](const Names& n) { return kBom + "\r\n" + n.header + "\r\n" + n.key + " = A\r\n"; }, "A"},
    {"a byte-order mark on a later line is kept",
     [](const Names& n) { return "\r\n" + kBom + n.header + "\r\n" + n.key + " = A\r\n"; }, std::nullopt},
    {"only the first of two byte-order marks is skipped",
     [](const Names& n) { return kBom + kBom + n.header + "\r\n" + n.key + " = A\r\n"; }, std::nullopt},
    {"two bytes of a byte-order mark are no mark",
     [](const Names& n) { return "\xEF\xBB" + n.header + "\r\n" + n.key + " = A\r\n"; }, std::nullopt},
    {"letters outside ASCII stay the file's bytes",
     [](const Names& n) { return kBom + n.header + "\r\n" + n.key + " = Naj\xC3\xADt " + kBom + "\r\n"; },
     "Naj\xC3\xADt " + kBom},
};

// A reader: the value it takes for Names::key from a text, nullopt when it
// takes none.
struct Reader {
    const char* name;
    Names names;
    std::function<std::optional<std::string>(const std::string& text)> read;
};

std::optional<std::string> ReadSettingsFile(const std::string& text) {
    FakeFileSystem fs;
    fs.readBlock = 3;  // lines, CR LF pairs and the mark split across reads
    fs.files["C:\\DUR\\wexdur.ini"] = text;
    const SettingsFound found = SettingsFile(fs, "C:\\DUR").Read();
    EXPECT_EQ(fs.openFiles, 0);
    return found.languagePack;
}

std::optional<std::string> ReadSettingsText(const std::string& text) {
    TextLines lines(text);
    return ReadSettings(lines).languagePack;
}

// The main window's scan, for one of its keys.
std::function<std::optional<std::string>(const std::string&)> MainWindowText(std::string_view section,
                                                                             std::string_view key) {
    return [section, key](const std::string& file) -> std::optional<std::string> {
        FakeFileSystem fs;
        fs.files["C:\\DUR\\pack.lng"] = file;
        std::optional<std::string> value;
        ScanMainWindowTexts(fs, LanguageFilePath("C:\\DUR", "pack.lng"), [&](std::size_t i, const std::string& v) {
            if (kMainWindowKeys[i].key.section == section && kMainWindowKeys[i].key.key == key) value = v;
        });
        EXPECT_EQ(fs.openFiles, 0);
        return value;
    };
}

// A secondary window's caption, loaded with the text as its language pack.
std::function<std::optional<std::string>(const std::string&)> WindowCaption(void (*show)(Proměnné&),
                                                                            const platform::WindowGeometry& window,
                                                                            std::string builtIn) {
    return [show, &window, builtIn](const std::string& file) -> std::optional<std::string> {
        FakeDialogsWorld world;
        world.UseLanguagePack(file);
        show(world.shared);
        const std::string caption = world.dialogs.Last(window)->caption;
        EXPECT_EQ(world.fs.openFiles, 0);
        const std::string value = caption.substr(kCaptionPrefix.size());
        if (value == builtIn) return std::nullopt;
        return value;
    };
}

const Reader kReaders[] = {
    {"settings file", {"[WEXdur]", "LanguagePack", "[DURAgent]", true}, ReadSettingsFile},
    {"settings text", {"[WEXdur]", "LanguagePack", "[DURAgent]", true}, ReadSettingsText},
    {"main window, [Agent.Program]",
     {"[Agent.Program]", "Menu12.Caption", "[Main.Window]"},
     MainWindowText("[Agent.Program]", "Menu12.Caption")},
    {"main window, [MsgBox.Titles]",
     {"[MsgBox.Titles]", "Notice.Title", "[Agent.Program]"},
     MainWindowText("[MsgBox.Titles]", "Notice.Title")},
    {"About window",
     {"[InfoAboutProg.Window]", "Window.Caption", ""},
     WindowCaption([](Proměnné& shared) { shared.oprog->Show(); }, oprog::kWindow, "About program")},
    {"MP3 player finder",
     {"[Agent.M3Player.Window]", "Window.Caption", ""},
     WindowCaption([](Proměnné& shared) { shared.mp3Play->Show(); }, mp3play::kWindow, "Find MP3 player")},
    {"Credits window",
     {"[Credits.Window]", "Window.Caption", ""},
     WindowCaption([](Proměnné& shared) { shared.credits->Show(); }, credits::kWindow, "Credits")},
};

}  // namespace

TEST(SectionScan, EveryReaderFollowsTheSameRules) {
    for (const Reader& reader : kReaders) {
        for (const Rule& rule : kRules) {
            if (rule.needsOther && reader.names.other.empty()) continue;
            if (rule.wholeKeys && *rule.wholeKeys != reader.names.wholeKeys) continue;
            EXPECT_EQ(reader.read(rule.text(reader.names)), rule.value) << reader.name << ": " << rule.name;
        }
    }
}
