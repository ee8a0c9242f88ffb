/*
 * Checks the Credits window. CreditsText builds its label from headings with fixed names between
 * them, and each Show loads the window with its caption and that text, starting again from the
 * built-in headings rather than from a language pack used before.
 */
#include <gtest/gtest.h>

#include "FakeDialogsWorld.h"

TEST(Credits, TextIsBuiltFromItsPieces) {
    const struct {
        credits::Texts texts;
        std::string text;
    } cases[] = {
        {{},
         "--==[ Programmer ]==--\r\nA. N. Author\r\n\r\n--==[ Designer ]==--\r\nA. N. Author\r\n\r\n\r\n"
         "--==[ BetaTesters ]==--\r\n"},
        {{"x", "Code", "", "Testing"},
         "--==[ Code ]==--\r\nA. N. Author\r\n\r\n--==[  ]==--\r\nA. N. Author\r\n\r\n\r\n--==[ Testing ]==--\r\n"},
    };
    // In the second case the first field, x, appears nowhere in the text, and an empty heading
    // still keeps its brackets.
    for (const auto& c : cases) EXPECT_EQ(credits::CreditsText(c.texts), c.text);
}

TEST(Credits, LoadSetsCaptionAndLabel) {
    FakeDialogsWorld world;
    world.shared.credits->Show();
    const FakeDialogState& window = *world.dialogs.Last(credits::kWindow);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.caption, "DURAgent - Credits");
    EXPECT_EQ(window.texts[credits::kLabel1], credits::CreditsText({}));
    EXPECT_EQ(world.shared.OpenWindow, "credits");
}

TEST(Credits, EachLoadStartsFromTheBuiltInHeadings) {
    FakeDialogsWorld world;
    world.UseLanguagePack("[Credits.Window]\r\nProgram.Text = Code\r\n");
    world.shared.credits->Show();
    world.shared.credits->Unload();
    world.shared.LanguagePack = "Main";
    world.shared.credits->Show();
    // Unload followed by Show creates a second window, and after the switch back to Main its label
    // holds the default headings, not the pack's Code.
    EXPECT_EQ(world.dialogs.CountOf(credits::kWindow), 2);
    EXPECT_EQ(world.dialogs.Last(credits::kWindow)->texts[credits::kLabel1], credits::CreditsText({}));
}
