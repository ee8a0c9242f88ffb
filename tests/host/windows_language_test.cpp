/*
 * Checks how the About, Credits and finder windows take their texts from a language pack. Open
 * installs the pack, shows one window through the shared state and returns the dialog state the
 * fake world recorded for it. Each table row runs in a fresh FakeDialogsWorld, so no pack, loaded
 * window or open file carries over from one row to the next. The tests cover captions, the
 * finder's frame, the credits headings and the pack name "Main", and check that reading a pack
 * leaves no file open.
 */
#include <gtest/gtest.h>

#include "FakeDialogsWorld.h"

namespace {

enum class Window { Finder, About, Credits };

// Opens a window with `pack` as the language file and gives back what it shows.
FakeDialogState& Open(FakeDialogsWorld& world, Window which, const std::string& pack) {
    // The pack is set before Show, because the window takes its texts when it loads.
    world.UseLanguagePack(pack);
    switch (which) {
    case Window::Finder: world.shared.mp3Play->Show(); return *world.dialogs.Last(mp3play::kWindow);
    case Window::About: world.shared.oprog->Show(); return *world.dialogs.Last(oprog::kWindow);
    // Credits breaks out of the switch and is handled below it, so every value of Window still
    // returns a dialog.
    case Window::Credits: break;
    }
    world.shared.credits->Show();
    return *world.dialogs.Last(credits::kWindow);
}

// Builds the expected label through credits::CreditsText itself. The rows then check which key
// values reach it, not how it lays them out. Its first field is left empty.
std::string Heading(const char* program, const char* design, const char* betaTest) {
    return credits::CreditsText({"", program, design, betaTest});
}

// Section headers end in CRLF, as each line of a pack does.
const std::string kAbout = "[InfoAboutProg.Window]\r\n";
const std::string kFinder = "[Agent.M3Player.Window]\r\n";
const std::string kCredits = "[Credits.Window]\r\n";

}  // namespace

// The rules of the scan itself are tabled once for every reader (section
// scan test); these rows are each window's own keys.
TEST(WindowLanguageTexts, CaptionsFollowTheKeyTables) {
    // In the second row the key sits under the Credits section, so the About window keeps its
    // built-in caption.
    const struct {
        const char* name;
        Window window;
        std::string pack;
        std::string caption;
    } cases[] = {
        {"About caption", Window::About, kAbout + "Window.Caption = O programu\r\n", "DURAgent - O programu"},
        {"another window's section", Window::About, kCredits + "Window.Caption = X\r\n", "DURAgent - About program"},
        {"finder caption", Window::Finder, kFinder + "Window.Caption = MP3\r\n", "DURAgent - MP3"},
        {"credits caption", Window::Credits, kCredits + "Window.Caption = Authors\r\n", "DURAgent - Authors"},
    };
    for (const auto& c : cases) {
        FakeDialogsWorld world;
        EXPECT_EQ(Open(world, c.window, c.pack).caption, c.caption) << c.name;
        // Every file opened while the pack was read has been closed again.
        EXPECT_EQ(world.fs.openFiles, 0) << c.name;
    }
}

// Keys seem to be compared over their own length. "Frame.Captio" is one character short and leaves
// the built-in text. "Design.Texts" starts with the whole of "Design.Text" and still matches. A
// later line with the same key replaces an earlier one.
TEST(WindowLanguageTexts, FinderFrameAndCreditsHeadings) {
    const struct {
        const char* name;
        Window window;
        std::string pack;
        std::size_t control;
        std::string text;
    } cases[] = {
        {"frame caption", Window::Finder, kFinder + "Frame.Caption = Players\r\n", mp3play::kFrame1, "Players"},
        {"frame key over its full length", Window::Finder, kFinder + "Frame.Captio = Players\r\n", mp3play::kFrame1,
         "Pre-setted players"},
        {"programmer heading", Window::Credits, kCredits + "Program.Text = Code\r\n", credits::kLabel1,
         Heading("Code", "Designer", "BetaTesters")},
        {"empty designer heading", Window::Credits, kCredits + "Design.Text =\r\n", credits::kLabel1,
         Heading("Programmer", "", "BetaTesters")},
        {"Design.Texts matches Design.Text", Window::Credits, kCredits + "Design.Texts = X\r\n", credits::kLabel1,
         Heading("Programmer", "X", "BetaTesters")},
        {"last BetaTest line wins", Window::Credits,
         kCredits + "BetaTest.Text = Testers\r\nProgram.Text = P\r\nBetaTest.Text = Testing\r\n", credits::kLabel1,
         Heading("P", "Designer", "Testing")},
        {"keys in another section", Window::Credits, "[Main.Window]\r\nProgram.Text = P\r\n", credits::kLabel1,
         Heading("Programmer", "Designer", "BetaTesters")},
        {"section's last line is the file's last line", Window::Credits, kCredits + "Design.Text = D", credits::kLabel1,
         Heading("Programmer", "D", "BetaTesters")},
    };
    for (const auto& c : cases) {
        FakeDialogsWorld world;
        EXPECT_EQ(Open(world, c.window, c.pack).texts[c.control], c.text) << c.name;
    }
}

TEST(WindowLanguageTexts, MainMeansBuiltInTextsAndAMissingFileChangesNothing) {
    const struct {
        const char* name;
        const char* pack;
        bool fileExists;
    } cases[] = {
        {"Main: a file named Main is not read", "Main", true},
        {"main: no such file", "main", false},
    };
    for (const auto& c : cases) {
        FakeDialogsWorld world;
        if (c.fileExists)
            world.fs.files[std::string("C:\\DUR\\") + c.pack] = kAbout + "Window.Caption = X\r\n\r\n" + kCredits +
                                                                "Window.Caption = X\r\n\r\n" + kFinder +
                                                                "Window.Caption = X\r\n";
        // LanguagePack is set directly, so the only file is the one placed above.
        world.shared.LanguagePack = c.pack;
        world.shared.oprog->Show();
        EXPECT_EQ(world.dialogs.Last(oprog::kWindow)->caption, "DURAgent - About program") << c.name;
        world.shared.credits->Show();
        EXPECT_EQ(world.dialogs.Last(credits::kWindow)->caption, "DURAgent - Credits") << c.name;
        world.shared.mp3Play->Show();
        EXPECT_EQ(world.dialogs.Last(mp3play::kWindow)->caption, "DURAgent - Find MP3 player") << c.name;
        // The single box is the finder's own warning; a missing pack adds no error box.
        EXPECT_TRUE(world.boxes.shown.size() == 1 && !world.boxes.shown[0].error) << c.name;
    }
}
