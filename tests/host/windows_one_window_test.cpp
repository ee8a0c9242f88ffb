#include <gtest/gtest.h>

#include "FakeDialogsWorld.h"

namespace {

struct Which {
    const char* id;
    SecondaryWindow* Proměnné::*window;
    const platform::WindowGeometry* geometry;
};

const Which kWindows[] = {
    {"oprogramu", &Proměnné::oprog, &oprog::kWindow},
    {"credits", &Proměnné::credits, &credits::kWindow},
    {"mp3play", &Proměnné::mp3Play, &mp3play::kWindow},
};

}  // namespace

TEST(OneWindowRule, OpeningOneWindowClosesTheOneBefore) {
    for (const auto& first : kWindows) {
        for (const auto& second : kWindows) {
            FakeDialogsWorld world;
            SecondaryWindow& a = *(world.shared.*first.window);
            SecondaryWindow& b = *(world.shared.*second.window);
            a.Show();
            b.Show();
            const std::string name = std::string(first.id) + " then " + second.id;
            EXPECT_EQ(world.shared.OpenWindow, second.id) << name;
            EXPECT_TRUE(b.IsLoaded()) << name;
            if (&a != &b) {
                EXPECT_FALSE(a.IsLoaded()) << name;
                EXPECT_FALSE(world.dialogs.Last(*first.geometry)->open) << name;
            }
            // The open window is shown again, not loaded again.
            EXPECT_EQ(world.dialogs.CountOf(*second.geometry), 1) << name;
            for (const auto& other : kWindows) {
                if (&other == &first || &other == &second) continue;
                EXPECT_EQ(world.dialogs.CountOf(*other.geometry), 0) << name;
            }
        }
    }
}

TEST(OneWindowRule, AWindowTheUserClosedStaysNamedUntilAnotherLoads) {
    FakeDialogsWorld world;
    world.shared.oprog->Show();
    world.dialogs.Last(oprog::kWindow)->UserClose();
    EXPECT_FALSE(world.shared.oprog->IsLoaded());
    EXPECT_EQ(world.shared.OpenWindow, "oprogramu");

    world.shared.credits->Show();
    EXPECT_TRUE(world.shared.credits->IsLoaded());
    EXPECT_EQ(world.shared.OpenWindow, "credits");

    // Reopening a window the user closed loads it afresh.
    world.shared.oprog->Show();
    EXPECT_EQ(world.dialogs.CountOf(oprog::kWindow), 2);
    EXPECT_FALSE(world.shared.credits->IsLoaded());
}

// A window that Windows cannot make is reported to the caller, which shows
// the failure: nothing is loaded and the window before it stays as it was.
TEST(OneWindowRule, AWindowThatCannotBeMadeIsReportedAndLoadsNothing) {
    FakeDialogsWorld world;
    world.shared.credits->Show();
    world.dialogs.createFails = platform::error::kNotEnoughMemory;

    try {
        world.shared.oprog->Show();
        FAIL() << "no failure reported";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Number(), platform::error::kNotEnoughMemory);
        EXPECT_STREQ(failure.what(), "the window cannot be created.");
    }
    EXPECT_FALSE(world.shared.oprog->IsLoaded());
    EXPECT_EQ(world.dialogs.CountOf(oprog::kWindow), 0);
    EXPECT_TRUE(world.shared.credits->IsLoaded());
    EXPECT_EQ(world.shared.OpenWindow, "credits");

    // Once Windows can make it again, it opens as any other time.
    world.dialogs.createFails = 0;
    world.shared.oprog->Show();
    EXPECT_TRUE(world.shared.oprog->IsLoaded());
    EXPECT_EQ(world.shared.OpenWindow, "oprogramu");
}
