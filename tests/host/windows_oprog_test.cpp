/*
 * Tests the About window. VersionText writes major, a dot, then minor and revision with nothing
 * between them. Loading fills the caption, the version, the fixed labels and the icon. Showing the
 * open window again does not load it again.
 */
#include <gtest/gtest.h>

#include "FakeDialogsWorld.h"

TEST(Oprog, VersionTextJoinsMinorAndRevision) {
    const struct {
        platform::Version version;
        const char* text;
    } cases[] = {
        {{0, 7, 8}, "ver.: 0.78"},
        {{1, 2, 30}, "ver.: 1.230"},
        {{0, 0, 0}, "ver.: 0.00"},
        {{12, 10, 5}, "ver.: 12.105"},
    };
    // For example, {1, 2, 30} gives "1." then "2" and "30", which is "ver.: 1.230".
    for (const auto& c : cases) EXPECT_EQ(oprog::VersionText(c.version), c.text);
}

TEST(Oprog, LoadShowsCaptionVersionAndTheAgentIcon) {
    FakeDialogsWorld world;
    world.process.version = {1, 2, 30};
    world.shared.oprog->Show();
    const FakeDialogState& window = *world.dialogs.Last(oprog::kWindow);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.caption, "DURAgent - About program");
    EXPECT_EQ(window.texts[oprog::kLbl4], "ver.: 1.230");
    EXPECT_EQ(window.texts[oprog::kLabel5], "WEX DURAgent");
    EXPECT_EQ(window.texts[oprog::kLabel6], oprog::kMakerLine);
    EXPECT_EQ(window.texts[oprog::kLabel3], oprog::kWebAddress);
    EXPECT_EQ(window.icons[oprog::kImage2], platform::IconKind::Agent);
    EXPECT_EQ(world.shared.OpenWindow, "oprogramu");
    EXPECT_TRUE(world.boxes.shown.empty());
}

TEST(Oprog, ShowingTheOpenWindowAgainDoesNotLoadIt) {
    FakeDialogsWorld world;
    world.shared.oprog->Show();
    world.process.version = {9, 9, 9};
    world.shared.oprog->Show();
    EXPECT_EQ(world.dialogs.CountOf(oprog::kWindow), 1);
    // The version changed after the first load, but the label keeps the text written at load,
    // because the second Show only shows the window.
    EXPECT_EQ(world.dialogs.Last(oprog::kWindow)->texts[oprog::kLbl4], "ver.: 0.78");
    EXPECT_EQ(world.dialogs.Last(oprog::kWindow)->shows, 2);
}
