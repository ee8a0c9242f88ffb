// The main window's menu tree and the popup built from it.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "FakeShellWorld.h"
#include "shell/MenuTree.h"

namespace {

using platform::PopupKind;

// One entry of a popup as the shell receives it.
struct Row {
    // 0 for an item placed directly in the popup, 1 for an item of a sub-menu.
    int depth;
    PopupKind kind;
    const char* caption;
    bool enabled;
    bool checked;
    MenuItem item;  // what choosing it runs
};

// Sizes are compared first, so a popup of the wrong length stops the check before indexing. Each
// row's command number is then mapped back through ItemOfCommand to confirm which tree item it
// runs.
void ExpectPopup(const std::vector<platform::PopupItem>& items, std::span<const Row> expected) {
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(items[i].depth, expected[i].depth);
        EXPECT_EQ(items[i].kind, expected[i].kind);
        EXPECT_EQ(items[i].caption, expected[i].caption);
        EXPECT_EQ(items[i].enabled, expected[i].enabled);
        EXPECT_EQ(items[i].checked, expected[i].checked);
        MenuItem chosen{};
        ASSERT_TRUE(Menu::ItemOfCommand(items[i].command, chosen));
        EXPECT_EQ(chosen, expected[i].item);
    }
}

// What the shell receives when the user right-clicks the icon of a freshly
// started agent (no main program in its folder, StartUp = 0).
const Row kInitialPopup[] = {
    {0, PopupKind::SubMenu, "Functions", true, false, MenuItem::mnuFce},
    {1, PopupKind::Command, "Find MP3 player", true, false, MenuItem::mnuMP3Play},
    {0, PopupKind::SubMenu, "About", true, false, MenuItem::mnuOprog},
    {1, PopupKind::Command, "Credits", true, false, MenuItem::mnuCredits},
    {1, PopupKind::Command, "Informations", true, false, MenuItem::mnuInfo},
    {0, PopupKind::SubMenu, "Settings", true, false, MenuItem::mnuNastav},
    {1, PopupKind::Command, "Launch on Startup", true, false, MenuItem::mnuOnStartup},
    {0, PopupKind::Separator, "-", true, false, MenuItem::mnuTraySep2},
    {0, PopupKind::Command, "Run WEX&dur", false, false, MenuItem::mnuRunDur},
    {0, PopupKind::Separator, "-", true, false, MenuItem::mnuTraySep1},
    {0, PopupKind::Command, "&Close", true, false, MenuItem::mnuTrayClose},
};

// No settings file and no main program in the folder. The popup must match kInitialPopup row for
// row, with Run disabled and nothing checked.
TEST(ShellMenu, AStartedAgentShowsTheTreeInItsInitialStates) {
    FakeShellWorld w;
    ASSERT_TRUE(w.Start());
    w.Choose("");
    ASSERT_EQ(w.popups.shown.size(), 1u);
    ExpectPopup(w.popups.shown[0], kInitialPopup);
}

// What the user sees of the main window's texts: the popup's captions and the
// finder's warning, built in or from a language pack that names some keys.
TEST(ShellMenu, TheUserSeesTheLanguagePacksTextOrTheBuiltInOne) {
    using World = FakeShellWorld;
    struct Case {
        const char* name;
        std::string pack;                   // empty: LanguagePack = Main
        std::vector<std::string> popup;     // captions in display order, sub-menus after their item
        std::string warning, warningTitle;  // the finder's box
    };
    // The "every key" pack shows that [Agent.Program] and [Main.Window] each have their own
    // Menu11. The third case shows that only the Settings caption follows Menu11 of [Main.Window].
    const Case cases[] = {
        {"built in",
         "",
         {"Functions", "Find MP3 player", "About", "Credits", "Informations", "Settings", "Launch on Startup", "-",
          "Run WEX&dur", "-", "&Close"},
         "It is recomend to have wexdur unload, before run this function!",
         "Warning"},
        {"every key",
         "[Agent.Program]\r\nMenu11.Caption = Spustit\r\nMenu12.Caption = Zavřít\r\nMenu131.Caption = Po startu\r\n"
         "Menu15.Caption = Funkce\r\nMenu151.Caption = Najít\r\nRunFunc.Text = Pozor!\r\n\r\n"
         "[Main.Window]\r\nMenu11.Caption = Nastavení\r\nMenu3.Caption = O programu\r\nMenu31.Caption = Autoři\r\n"
         "Menu33.Caption = Informace\r\n\r\n[MsgBox.Titles]\r\nWarning.Title = Varování\r\n",
         {"Funkce", "Najít", "O programu", "Autoři", "Informace", "Nastavení", "Po startu", "-", "Spustit", "-",
          "Zavřít"},
         "Pozor!",
         "Varování"},
        {"Menu11 of [Main.Window] is Settings, not Run",
         "[Main.Window]\r\nMenu11.Caption = N\r\n",
         {"Functions", "Find MP3 player", "About", "Credits", "Informations", "N", "Launch on Startup", "-",
          "Run WEX&dur", "-", "&Close"},
         "It is recomend to have wexdur unload, before run this function!",
         "Warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // The settings file holds only the section line and the LanguagePack line. An empty pack
        // selects Main, the built-in texts, and cz.lng is then not named.
        w.fs.files[World::kIni] =
            World::Text({"[WEXdur]", c.pack.empty() ? "LanguagePack = Main" : "LanguagePack = cz.lng"});
        // The pack lives in the program folder and is read from there when the settings name it.
        w.fs.files["C:\\DUR\\cz.lng"] = c.pack;
        ASSERT_TRUE(w.Start());
        w.Choose("");
        std::vector<std::string> seen;
        for (const auto& item : w.popups.shown.back()) seen.push_back(item.caption);
        EXPECT_EQ(seen, c.popup);

        // Index 1 is the finder's caption in the language shown. Choosing it must first show the
        // warning box, with the text and title taken from the same source as the captions.
        w.Choose(c.popup[1]);  // the finder
        ASSERT_FALSE(w.boxes.shown.empty());
        EXPECT_EQ(w.boxes.shown[0].text, c.warning);
        EXPECT_EQ(w.boxes.shown[0].title, c.warningTitle);
    }
}

// Works on a bare Menu without an agent. The checked state and the new caption must appear in rows
// 6 and 10, and every other row must stay as in kInitialPopup.
TEST(ShellMenu, PopupShowsTheSubTreeOfMnuTray) {
    Menu menu;
    menu.SetChecked(MenuItem::mnuOnStartup, true);
    menu.SetCaption(MenuItem::mnuTrayClose, "&Zavřít");
    const auto items = menu.PopupItems(MenuItem::mnuTray);

    // Row 6 is Launch on Startup and row 10 is Close, counted from 0 in kInitialPopup.
    std::vector<Row> expected(std::begin(kInitialPopup), std::end(kInitialPopup));
    expected[6].checked = true;        // Launch on Startup
    expected[10].caption = "&Zavřít";  // Close
    ExpectPopup(items, expected);
}

// A sub-menu's popup holds only its children, which sit at depth 0 because the sub-menu is now the
// root.
TEST(ShellMenu, PopupOfASubMenuHoldsOnlyItsItems) {
    const auto items = Menu().PopupItems(MenuItem::mnuOprog);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "Credits");
    EXPECT_EQ(items[1].caption, "Informations");
    EXPECT_EQ(items[1].depth, 0);
}

// 0, -1 and one past the tree's size name no item. A failed lookup must leave its out-parameter as
// it was, here mnuInfo.
TEST(ShellMenu, CommandNumbersOutsideTheTreeNameNoItem) {
    MenuItem item = MenuItem::mnuInfo;
    for (int command : {0, -1, static_cast<int>(kMenuTree.size()) + 1}) {
        EXPECT_FALSE(Menu::ItemOfCommand(command, item)) << command;
        EXPECT_EQ(item, MenuItem::mnuInfo);
    }
}

}  // namespace
