// The agent's composition: what is left when its message loop ends without
// "&Close" (another program posted WM_QUIT), and its teardown.
#include <gtest/gtest.h>

#include <memory>

#include "FakeShellWorld.h"
#include "settings/SettingsFile.h"

namespace {

using World = FakeShellWorld;

struct Running : World {
    Running() {
        fs.files[kIni] = Text(DefaultSettingsLines(kFolder));
        EXPECT_TRUE(Start());
    }
};

TEST(Agent, StopTakesDownWhatIsStillUp) {
    struct Case {
        const char* name;
        void (*before)(World&);  // what the user did before the loop ended
        bool finderOpen;         // before Stop
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, false},
        {"finder open", [](World& w) { w.Choose("Find MP3 player"); }, true},
        {"credits open", [](World& w) { w.Choose("Credits"); }, false},
        {"Close chosen, finder still open",
         [](World& w) {
             w.Choose("Find MP3 player");
             w.Choose("&Close");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Running w;
        c.before(w);
        EXPECT_EQ(w.shared.mp3Play->IsLoaded(), c.finderOpen);

        w.agent.Stop();
        w.agent.Stop();  // a second call finds nothing to do

        for (SecondaryWindow* window : {w.shared.mp3Play, w.shared.oprog, w.shared.credits})
            EXPECT_FALSE(window->IsLoaded());
        EXPECT_TRUE(w.trayPlatform.icons.empty());
        EXPECT_EQ(w.trayPlatform.Count(platform::NotifyCommand::kDelete), 1);
        EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
        EXPECT_EQ(w.trayPlatform.handler, nullptr);
        EXPECT_EQ(w.window.destroyed, 1);
    }
}

TEST(Agent, StopAfterAStartThatEndedLeavesTheWindowAlone) {
    World w;  // no settings file: a logon start is not wanted
    EXPECT_FALSE(w.Start("-startup"));
    w.agent.Stop();
    EXPECT_EQ(w.window.destroyed, 0);
    EXPECT_TRUE(w.trayPlatform.calls.empty());
}

TEST(Agent, ItsEndUnhooksTheWindowAndLetsGoOfIt) {
    FakePorts fakes("C:\\DUR");
    auto& window = fakes.window;
    auto& trayPlatform = fakes.trayPlatform;
    auto& dialogs = fakes.dialogs;
    auto agent = std::make_unique<Agent>(fakes.Ports());
    EXPECT_EQ(window.events, static_cast<platform::MainWindowEvents*>(&agent->main()));
    ASSERT_TRUE(agent->Start().running);
    agent->shared().mp3Play->Show();

    agent.reset();

    EXPECT_EQ(window.events, nullptr);
    EXPECT_TRUE(trayPlatform.icons.empty());
    EXPECT_EQ(trayPlatform.handler, nullptr);
    ASSERT_FALSE(trayPlatform.calls.empty());
    EXPECT_EQ(trayPlatform.calls.back().command, platform::NotifyCommand::kDelete);
    for (const auto& call : trayPlatform.calls) EXPECT_EQ(call.procedure, FakeTrayPlatform::kHookProcedure);
    EXPECT_FALSE(dialogs.Last(mp3play::kWindow)->open);
}

// The hook is in place before the icon is added and stays until the icon is
// deleted: every call to the notification area, however the icon's life
// ends, is made while the window's messages pass through the hook, and the
// window gets its own procedure back after the last one.
TEST(Agent, EveryNotifyCallIsMadeWhileTheWindowIsHooked) {
    struct Case {
        const char* name;
        void (*life)(World&);  // from a running agent to its end
        int refusedAdds = 0;   // as when the taskbar is not there yet at the start
    };
    const Case cases[] = {
        {"Close chosen", [](World& w) { w.Choose("&Close"); }},
        {"the loop ended", [](World& w) { w.agent.Stop(); }},
        {"the session ends", [](World& w) { w.window.events->CloseRequested(); }},
        {"the shell restarted, then Close",
         [](World& w) {
             w.trayPlatform.RestartShell(FakeMainWindow::kHandle);
             w.Choose("&Close");
         }},
        {"a menu dismissed, then Close",
         [](World& w) {
             w.Choose("");
             w.Choose("&Close");
         }},
        {"the icon size changed, then Close",
         [](World& w) {
             w.window.trayIconSize = 24;
             w.Send(platform::msg::kSettingChange, 0, 0);
             w.Choose("&Close");
         }},
        {"first refused, retried, then Close",
         [](World& w) {
             w.trayPlatform.Send(FakeMainWindow::kHandle, platform::msg::kTimer, kTrayRetryTimer, 0);
             w.Choose("&Close");
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.fs.files[World::kIni] = World::Text(DefaultSettingsLines(World::kFolder));
        w.trayPlatform.refuseAdds = c.refusedAdds;
        ASSERT_TRUE(w.Start());
        c.life(w);

        ASSERT_FALSE(w.trayPlatform.calls.empty());
        EXPECT_EQ(w.trayPlatform.calls.front().command, platform::NotifyCommand::kAdd);
        EXPECT_EQ(w.trayPlatform.calls.back().command, platform::NotifyCommand::kDelete);
        for (const auto& call : w.trayPlatform.calls)
            EXPECT_EQ(call.procedure, FakeTrayPlatform::kHookProcedure) << static_cast<int>(call.command);
        EXPECT_TRUE(w.trayPlatform.icons.empty());
        EXPECT_EQ(w.trayPlatform.procedure, FakeTrayPlatform::kOwnProcedure);
    }
}

}  // namespace
