// Boxes that wait: the tray still answers while a box of the agent waits, but
// every window command then only brings that box forward, and a box disables
// the window that owns it.
#include <gtest/gtest.h>

#include <functional>

#include "FakeShellWorld.h"
#include "platform/FailureMessage.h"
#include "settings/SettingsFile.h"

namespace {

using World = FakeShellWorld;
using mp3play::kCmd1;
using mp3play::kPlayers;

constexpr std::size_t kWinAmp = kCmd1 + 0;
constexpr std::size_t kSonique = kCmd1 + 1;

// The agent started with its default settings and WinAmp and Sonique installed.
struct WaitingWorld : World {
    WaitingWorld() {
        for (const auto& player : {kPlayers[0], kPlayers[1]}) {
            const std::string path(player.keyPath);
            registryApi.keys[FakeRegistryApi::KeyName(0x80000000, path.substr(path.find('\\') + 1))][""] = {
                platform::reg::kTypeString, std::string("player.exe\0", 11)};
        }
        started = Start();
    }
    FakeDialogState* Finder() const { return dialogs.Last(mp3play::kWindow); }
    // Runs `act` once, while the first box with `title` waits.
    void WhileBox(const std::string& title, std::function<void()> act) {
        boxes.whileShown = [this, title, act = std::move(act)](const FakeMessageBoxes::Shown& box) mutable {
            if (box.title != title || !act) return;
            auto once = std::move(act);
            act = nullptr;
            once();
        };
    }
    std::string PlayerLine() const { return SettingsLine(13); }
    std::string SettingsLine(int number) const {
        const std::string& text = fs.files.at(kIni);
        std::size_t begin = 0;
        for (int i = 1; i < number; ++i) begin = text.find("\r\n", begin) + 2;
        return text.substr(begin, text.find("\r\n", begin) - begin);
    }
    bool started = false;
};

TEST(WaitingBox, FinderChosenAgainWhileItsWarningWaitsOnlyBringsTheWarningForward) {
    WaitingWorld w;
    ASSERT_TRUE(w.started);
    bool visibleDuringWarning = true;
    w.WhileBox("Warning", [&] {
        w.Choose("Find MP3 player");
        visibleDuringWarning = w.Finder()->visible;
        // A player that is not installed cannot be clicked, and nothing can
        // be clicked in a window whose box waits.
        w.Finder()->Click(kCmd1 + 8);
        w.Finder()->Click(kWinAmp);
    });
    w.Choose("Find MP3 player");

    EXPECT_FALSE(visibleDuringWarning);
    EXPECT_EQ(w.boxes.broughtForward, 1);
    EXPECT_EQ(w.dialogs.CountOf(mp3play::kWindow), 1);
    FakeDialogState& finder = *w.Finder();
    EXPECT_TRUE(finder.visible);
    EXPECT_FALSE(finder.enabled[kCmd1 + 8]);  // checked once the warning was closed
    EXPECT_TRUE(finder.enabled[kWinAmp]);
    EXPECT_EQ(w.PlayerLine(), "MP3Player = -[0]-");  // as the default settings have it
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].owner, finder.handle);
}

// The program registers the agent's boxes for the guard: a failure caught
// where Windows calls the agent waits like the agent's own boxes, and the
// windows chosen meanwhile only bring it forward.
TEST(WaitingBox, AFailureBoxOfTheGuardWaitsLikeTheAgentsOwn) {
    WaitingWorld w;
    ASSERT_TRUE(w.started);
    const FailureBoxes agentBoxes(w.agent.boxes());
    bool waiting = false;
    w.WhileBox(platform::kApplicationTitle, [&] {
        waiting = w.agent.boxes().AnyWaiting();
        w.Choose("Find MP3 player");
        w.Choose("Credits");
    });
    ASSERT_TRUE(FailureBoxes::Show("Error 5: access is denied"));

    EXPECT_TRUE(waiting);
    EXPECT_FALSE(w.agent.boxes().AnyWaiting());
    EXPECT_EQ(w.boxes.broughtForward, 2);
    EXPECT_TRUE(w.dialogs.created.empty());
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_TRUE(w.boxes.shown[0].error);
}

TEST(WaitingBox, ASecondPlayerCannotBeSavedWhileTheFirstOnesNoticeWaits) {
    WaitingWorld w;
    w.Choose("Find MP3 player");
    FakeDialogState& finder = *w.Finder();
    w.WhileBox("Notice", [&] {
        finder.Click(kSonique);            // the window is disabled
        finder.events->Clicked(kSonique);  // and the core ignores it too
        w.Choose("Credits");               // no other window opens
        w.Choose("Informations");
    });
    finder.Click(kWinAmp);

    EXPECT_EQ(w.PlayerLine(), "MP3Player = WinAmp");
    ASSERT_EQ(w.boxes.shown.size(), 2u);
    EXPECT_EQ(w.boxes.shown.back().text, "WinAmp has been saved as pre-setted player to your INI file.");
    EXPECT_EQ(w.boxes.shown.back().owner, finder.handle);
    EXPECT_EQ(w.boxes.broughtForward, 3);
    EXPECT_EQ(w.dialogs.created.size(), 1u);
    EXPECT_FALSE(finder.open);  // closed by its own save
}

TEST(WaitingBox, AFinderOpenedAnewIsNeverClosedByTheNoticeOfTheOneBefore) {
    WaitingWorld w;
    w.Choose("Find MP3 player");
    FakeDialogState& first = *w.Finder();
    w.WhileBox("Notice", [&] {
        first.UserClose();  // the owner of a waiting box ignores its close button
        w.Choose("Find MP3 player");
    });
    first.Click(kWinAmp);
    EXPECT_FALSE(first.open);
    EXPECT_EQ(w.dialogs.CountOf(mp3play::kWindow), 1);

    // Opened afterwards, the finder stays until its own save.
    w.Choose("Find MP3 player");
    FakeDialogState& second = *w.Finder();
    ASSERT_NE(&second, &first);
    EXPECT_TRUE(second.open);
    EXPECT_TRUE(second.visible);
    second.Click(kSonique);
    EXPECT_EQ(w.PlayerLine(), "MP3Player = Sonique");
    EXPECT_FALSE(second.open);
}

// The menu still opens while a box waits; Close still ends the agent.
TEST(WaitingBox, TheMenuStillWorksAndCloseStillEnds) {
    WaitingWorld w;
    w.WhileBox("Warning", [&] {
        w.Choose("Launch on Startup");
        w.Choose("&Close");
    });
    w.Choose("Find MP3 player");
    EXPECT_EQ(w.SettingsLine(16), "StartUp = 1");
    EXPECT_EQ(w.window.destroyed, 1);
    EXPECT_TRUE(w.trayPlatform.icons.empty());
}

}  // namespace
