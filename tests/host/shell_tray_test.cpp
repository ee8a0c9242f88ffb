// The module TrayMenu: the notification record, the icon's life, and the
// message rules of the hooked window procedure.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FakeShell.h"
#include "shell/TrayMenu.h"

namespace {

using platform::NotifyCommand;
using platform::NotifyIconRecord;
namespace msg = platform::msg;

// The main window with the commands behind its menu.
class RecordingOwner : public FakeMainWindow, public TrayCommands {
public:
    // Records each command the tray asks of the window, in order; tests compare the whole vector,
    // so an extra or repeated command fails them.
    std::vector<MenuItem> commands;
    void MenuCommand(MenuItem item) override { commands.push_back(item); }
};

// Members are initialised in declaration order, so tray must stay last: it is built from the
// platform, popups, owner and menu above, which must already exist when its initializer runs.
struct TrayWorld {
    FakeTrayPlatform platform;
    FakePopupMenus popups;
    RecordingOwner owner;
    Menu menu;
    // owner is passed twice, filling both roles it inherits, the fake main window and the
    // TrayCommands that receive menu commands; mnuTray names the menu whose sub-items the popup
    // shows.
    TrayMenu tray{platform, popups, owner, menu, MenuItem::mnuTray, owner};

    // Installs as the application does: the add sends a record without a tip, then a separate
    // modify sets it, so each test that calls Install starts from two shell calls.
    void Install() {
        tray.TrayIconAdd();
        tray.TrayIconSetTip("WEXdur Agent");
    }
    platform::MessageResult Send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
        return platform.Send(FakeMainWindow::kHandle, message, wParam, lParam);
    }
    // Asserts that exactly one icon is listed and returns it; the fake keeps its icons in a
    // map-like container, so begin()->second is that icon.
    const FakeTrayPlatform::Icon& OnlyIcon() const {
        EXPECT_EQ(platform.icons.size(), 1u);
        return platform.icons.begin()->second;
    }
};

// The bytes the shell receives: the first NOTIFYICONDATAA layout, 88 bytes.
TEST(ShellTrayRecord, TheShellReceivesTheFirstNotifyIconDataLayout) {
    TrayWorld w;
    w.Install();
    ASSERT_FALSE(w.platform.calls.empty());
    const platform::NotifyIconRecord& sent = w.platform.calls.back().record;
    // The record is copied out as raw bytes so the offsets below check the layout the shell reads:
    // 4 bytes each for cbSize, hWnd, uID, uFlags, uCallbackMessage and hIcon, then the 64-byte tip
    // at offset 24, giving 6 × 4 + 64 = 88.
    unsigned char bytes[88];
    // Stops the build if the record's size ever differs from 88, before any offset is read.
    static_assert(sizeof bytes == sizeof sent);
    std::memcpy(bytes, &sent, sizeof bytes);
    const auto dword = [&](std::size_t at) {
        std::uint32_t value;
        std::memcpy(&value, bytes + at, 4);
        return value;
    };
    EXPECT_EQ(dword(0), 88u);                                                           // cbSize
    EXPECT_EQ(dword(4), static_cast<std::uint32_t>(FakeMainWindow::kHandle));           // hWnd
    EXPECT_EQ(dword(8), 0u);                                                            // uID
    // Offset 12, uFlags, is skipped here: the last call is the tip modify, whose flags another
    // test checks.
    EXPECT_EQ(dword(16), 2025u);                                                        // uCallbackMessage
    EXPECT_EQ(dword(20), static_cast<std::uint32_t>(FakeMainWindow::kIcon));            // hIcon
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 24)), "WEXdur Agent");  // szTip
}

TEST(ShellTrayRecord, TipIsTheTextANulAndBlanks) {
    // Lengths around the cut: 63 characters fit with their NUL, the 64th character Z is dropped,
    // and a 70-character text loses seven.
    const std::string long63(63, 'x');
    const std::string long64 = std::string(63, 'y') + "Z";
    const std::string long70(70, 'w');
    struct Case {
        std::string text;
        std::size_t shown;  // characters before the NUL
    };
    const Case cases[] = {{"WEXdur Agent", 12}, {"", 0}, {long63, 63}, {long64, 63}, {long70, 63}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        char tip[platform::kTipSize];
        // Prefilling with '#' shows that FillTip writes every byte of the buffer, not only the
        // text.
        std::memset(tip, '#', sizeof tip);
        FillTip(tip, c.text);
        EXPECT_EQ(std::string(tip, c.shown), c.text.substr(0, c.shown));
        EXPECT_EQ(tip[c.shown], '\0');
        // After the NUL the rest of the buffer is spaces; for the 12-character text that means
        // from the 14th byte onward.
        EXPECT_EQ(std::string(tip + c.shown + 1, sizeof tip - c.shown - 1), std::string(sizeof tip - c.shown - 1, ' '));
    }
}

TEST(ShellTray, AddHooksTheWindowThenAddsTheIconWithoutTip) {
    TrayWorld w;
    w.tray.TrayIconAdd();

    // The hook is in place when the add is sent, so clicks already reach it once the shell shows
    // the icon.
    EXPECT_EQ(w.platform.procedure, FakeTrayPlatform::kHookProcedure);
    EXPECT_EQ(w.platform.hookedWindow, FakeMainWindow::kHandle);
    ASSERT_EQ(w.platform.calls.size(), 1u);
    const auto& add = w.platform.calls[0];
    EXPECT_EQ(add.command, NotifyCommand::kAdd);
    EXPECT_EQ(add.record.cbSize, 88u);
    EXPECT_EQ(add.record.hWnd, FakeMainWindow::kHandle);
    EXPECT_EQ(add.record.uID, 0u);
    // Flags 3 are NIF_MESSAGE and NIF_ICON; NIF_TIP is left for TrayIconSetTip.
    EXPECT_EQ(add.record.uFlags, 3u);
    EXPECT_EQ(add.record.uCallbackMessage, 2025u);
    EXPECT_EQ(add.record.hIcon, FakeMainWindow::kIcon);
    EXPECT_FALSE(w.OnlyIcon().hasTip);
    // A successful add starts no retry timer.
    EXPECT_TRUE(w.platform.timers.empty());
}

TEST(ShellTray, SetTipModifiesOnlyTheTip) {
    TrayWorld w;
    w.Install();
    ASSERT_EQ(w.platform.calls.size(), 2u);
    EXPECT_EQ(w.platform.calls[1].command, NotifyCommand::kModify);
    // Flags 4 is NIF_TIP alone, so the modify leaves the icon and callback as they were added; the
    // next lines check that hIcon survived.
    EXPECT_EQ(w.platform.calls[1].record.uFlags, 4u);
    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
    EXPECT_EQ(w.OnlyIcon().record.hIcon, FakeMainWindow::kIcon);
}

TEST(ShellTray, RemoveDeletesTheIconThenRestoresTheProcedure) {
    TrayWorld w;
    w.Install();
    w.tray.TrayIconRemove();

    EXPECT_TRUE(w.platform.icons.empty());
    EXPECT_EQ(w.platform.calls.back().command, NotifyCommand::kDelete);
    // The delete sets no NIF_ flags.
    EXPECT_EQ(w.platform.calls.back().record.uFlags, 0u);
    // The procedure is put back after the delete, and from then on messages reach kOwnProcedure
    // directly.
    EXPECT_EQ(w.platform.procedure, FakeTrayPlatform::kOwnProcedure);

    // Messages no longer pass through the hook.
    w.menu.SetEnabled(MenuItem::mnuRunDur, true);
    w.Send(TrayCallbackMessage, 0, msg::kLButtonUp);
    w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);
    EXPECT_TRUE(w.owner.commands.empty());
    EXPECT_TRUE(w.popups.shown.empty());
    // Both messages reach the window's own procedure, but nothing acts on them, even with
    // mnuRunDur enabled.
    EXPECT_EQ(w.platform.ownProcedure.size(), 2u);
}

TEST(ShellTray, WindowProcedureRules) {
    struct Case {
        const char* name;
        std::uint32_t message;
        platform::LParam lParam;
        bool runDurEnabled;
        bool startsMainProgram;
        bool opensPopup;
    };
    // 2025 is TrayCallbackMessage; 2024 and 2026 bracket it to show that only that exact message
    // is examined. A left release starts the main program only while mnuRunDur is enabled, and a
    // right release opens the popup whatever that item's state.
    const Case cases[] = {
        {"left release, main program found", 2025, msg::kLButtonUp, true, true, false},
        {"left release, main program missing", 2025, msg::kLButtonUp, false, false, false},
        {"right release", 2025, msg::kRButtonUp, false, false, true},
        {"mouse move", 2025, msg::kMouseMove, true, false, false},
        {"left press", 2025, msg::kLButtonDown, true, false, false},
        {"left double-click", 2025, msg::kLButtonDblClk, true, false, false},
        {"right press", 2025, msg::kRButtonDown, true, false, false},
        {"middle release", 2025, msg::kMButtonUp, true, false, false},
        {"another message with a left release", 2024, msg::kLButtonUp, true, false, false},
        {"another message with a right release", 2026, msg::kRButtonUp, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayWorld w;
        w.Install();
        w.menu.SetEnabled(MenuItem::mnuRunDur, c.runDurEnabled);
        const platform::WParam wParam = 7;  // the icon id is not looked at

        const auto result = w.Send(c.message, wParam, c.lParam);

        // Every message, handled or not, goes on to the window's own procedure once.
        EXPECT_EQ(result, w.platform.previousResult);
        // The hook forwards each message exactly once, with the same window, message, wParam and
        // lParam, and returns the previous procedure's result unchanged.
        ASSERT_EQ(w.platform.passedOn.size(), 1u);
        const auto& passed = w.platform.passedOn[0];
        EXPECT_EQ(passed.procedure, FakeTrayPlatform::kOwnProcedure);
        EXPECT_EQ(passed.window, FakeMainWindow::kHandle);
        EXPECT_EQ(passed.message, c.message);
        EXPECT_EQ(passed.wParam, wParam);
        EXPECT_EQ(passed.lParam, c.lParam);
        // Starting the main program means sending mnuRunDur to the owner.
        EXPECT_EQ(w.owner.commands,
                  c.startsMainProgram ? std::vector<MenuItem>{MenuItem::mnuRunDur} : std::vector<MenuItem>{});
        EXPECT_EQ(w.popups.shown.size(), c.opensPopup ? 1u : 0u);
    }
}

TEST(ShellTray, EveryLeftReleaseStartsTheMainProgramAgain) {
    TrayWorld w;
    w.Install();
    w.menu.SetEnabled(MenuItem::mnuRunDur, true);
    // A double-click delivers press, release, double-click, release.
    for (auto m : {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk, msg::kLButtonUp})
        w.Send(TrayCallbackMessage, 0, m);
    EXPECT_EQ(w.owner.commands.size(), 2u);
}

TEST(ShellTray, PopupComesToTheForegroundAndEndsWithANullMessage) {
    TrayWorld w;
    w.Install();
    w.popups.choose = "Informations";
    w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);

    // The window is brought to the foreground before tracking, and a null message follows the
    // menu, in that order.
    EXPECT_EQ(w.popups.log, (std::vector<std::string>{"foreground", "track", "null"}));
    ASSERT_EQ(w.popups.shown.size(), 1u);
    EXPECT_EQ(w.popups.shown[0].size(), 11u);  // the sub-items of mnuTray
    // The chosen caption is mapped back to its item, here mnuInfo, and sent to the owner.
    EXPECT_EQ(w.owner.commands, std::vector<MenuItem>{MenuItem::mnuInfo});
}

TEST(ShellTray, DismissedPopupRunsNoCommand) {
    TrayWorld w;
    w.Install();
    // With no caption chosen, the fake popup returns no item, just as when the user dismisses the
    // menu.
    w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);
    EXPECT_EQ(w.popups.shown.size(), 1u);
    EXPECT_TRUE(w.owner.commands.empty());
}

TEST(ShellTrayPopup, PlaceRule) {
    using platform::ScreenPoint;
    using platform::ScreenRect;
    // Half-open rectangle covering x 780 to 799 and y 580 to 599; its centre is ((780 + 800) / 2,
    // (580 + 600) / 2) = (790, 590).
    const ScreenRect icon{780, 580, 800, 600};  // right and bottom lie outside
    struct Case {
        const char* name;
        ScreenPoint pointer;
        std::optional<ScreenRect> icon;
        platform::PopupPlace expected;
    };
    // While the pointer is on the icon, the popup opens at the pointer with no rectangle;
    // otherwise it opens at the icon's centre and carries the icon rectangle. A missing, empty or
    // upside-down rectangle falls back to the pointer, and a top taskbar's icon {0, 0, 24, 24}
    // gives the centre (12, 12).
    const Case cases[] = {
        {"pointer inside the icon", {789, 590}, icon, {{789, 590}, std::nullopt}},
        {"pointer on its top left pixel", {780, 580}, icon, {{780, 580}, std::nullopt}},
        {"pointer on its bottom right pixel", {799, 599}, icon, {{799, 599}, std::nullopt}},
        {"pointer just right of it", {800, 590}, icon, {{790, 590}, icon}},
        {"pointer just below it", {789, 600}, icon, {{790, 590}, icon}},
        {"pointer just left of it", {779, 590}, icon, {{790, 590}, icon}},
        {"pointer just above it", {789, 579}, icon, {{790, 590}, icon}},
        {"pointer far away", {10, 10}, icon, {{790, 590}, icon}},
        {"icon in a taskbar at the top", {400, 300}, ScreenRect{0, 0, 24, 24}, {{12, 12}, ScreenRect{0, 0, 24, 24}}},
        {"the shell cannot tell", {10, 10}, std::nullopt, {{10, 10}, std::nullopt}},
        {"an empty rectangle", {10, 10}, ScreenRect{780, 580, 780, 600}, {{10, 10}, std::nullopt}},
        {"an upside-down rectangle", {10, 10}, ScreenRect{800, 600, 780, 580}, {{10, 10}, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PopupPlaceFor(c.pointer, c.icon), c.expected);
    }
}

TEST(ShellTrayPopup, OpensWhereTheRuleSays) {
    const platform::ScreenRect icon{780, 580, 800, 600};
    struct Case {
        const char* name;
        std::optional<platform::ScreenRect> shellRect;
        platform::ScreenPoint pointer;
        platform::PopupPlace expected;
    };
    const Case cases[] = {
        {"keyboard: the pointer elsewhere", icon, {100, 100}, {{790, 590}, icon}},
        {"mouse over the icon", icon, {785, 595}, {{785, 595}, std::nullopt}},
        {"the shell cannot tell", std::nullopt, {100, 100}, {{100, 100}, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayWorld w;
        w.Install();
        // The rectangle comes from the shell through the platform and the pointer from the popup
        // side, so this runs the place rule through a real right release.
        w.platform.iconRect = c.shellRect;
        w.popups.pointer = c.pointer;
        w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);
        ASSERT_EQ(w.popups.places.size(), 1u);
        EXPECT_EQ(w.popups.places[0], c.expected);
    }
}

TEST(ShellTrayPopup, DismissedMenuGivesTheFocusBackToTheNotificationArea) {
    TrayWorld w;
    w.Install();
    const std::size_t callsBefore = w.platform.calls.size();
    w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);

    EXPECT_EQ(w.popups.log, (std::vector<std::string>{"foreground", "track", "null"}));
    // Exactly one shell call follows a dismissal: a set-focus naming the agent's icon, with no add
    // or modify.
    ASSERT_EQ(w.platform.calls.size(), callsBefore + 1);
    const auto& focus = w.platform.calls.back();
    EXPECT_EQ(focus.command, NotifyCommand::kSetFocus);
    EXPECT_TRUE(focus.accepted);  // it names the agent's icon: its window and id 0
    EXPECT_EQ(focus.record.hWnd, FakeMainWindow::kHandle);
    EXPECT_EQ(focus.record.uID, 0u);
    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");  // the icon is left as it was
}

TEST(ShellTrayPopup, ChosenItemKeepsTheFocusWhereTheCommandPutsIt) {
    // Each caption is an enabled item; a chosen command leaves the focus to that command, so no
    // set-focus is sent.
    for (const char* caption : {"Informations", "&Close", "Launch on Startup"}) {
        SCOPED_TRACE(caption);
        TrayWorld w;
        w.Install();
        w.popups.choose = caption;
        w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);
        EXPECT_EQ(w.owner.commands.size(), 1u);
        EXPECT_EQ(w.platform.Count(NotifyCommand::kSetFocus), 0);
    }
}

TEST(ShellTrayPopup, GreyedItemClickedIsADismissal) {
    TrayWorld w;
    w.Install();
    w.popups.choose = "Run WEX&dur";  // disabled: the main program was not found
    w.Send(TrayCallbackMessage, 0, msg::kRButtonUp);
    EXPECT_TRUE(w.owner.commands.empty());
    // The greyed item runs nothing and is handled as a dismissal, with the one set-focus that
    // follows it.
    EXPECT_EQ(w.platform.Count(NotifyCommand::kSetFocus), 1);
}

TEST(ShellTray, NewTaskbarGetsTheIconAgainWithItsTip) {
    // Covers both ways a new taskbar can appear: the shell restarts and its icons are gone, or the
    // broadcast comes while the old icon is still listed.
    for (bool oldIconSurvives : {false, true}) {
        SCOPED_TRACE(oldIconSurvives);
        TrayWorld w;
        w.Install();
        const int addsBefore = w.platform.Count(NotifyCommand::kAdd);

        if (oldIconSurvives)
            w.Send(FakeTrayPlatform::kTaskbarCreated, 0, 0);
        else
            w.platform.RestartShell(FakeMainWindow::kHandle);

        // Either way exactly one more add is sent, carrying the icon, the callback and the tip set
        // earlier, and one icon is left.
        EXPECT_EQ(w.platform.Count(NotifyCommand::kAdd), addsBefore + 1);
        EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
        EXPECT_EQ(w.OnlyIcon().record.hIcon, FakeMainWindow::kIcon);
        EXPECT_EQ(w.OnlyIcon().record.uCallbackMessage, 2025u);
        EXPECT_EQ(w.platform.passedOn.size(), 1u);  // the broadcast goes on to the window
    }
}

TEST(ShellTray, RefusedIconIsAddedWhenTheTaskbarAppears) {
    TrayWorld w;
    // The fake refuses the first three adds: the one in Install and the ones on the first two
    // ticks.
    w.platform.refuseAdds = 3;
    w.Install();
    EXPECT_TRUE(w.platform.icons.empty());
    ASSERT_EQ(w.platform.timers.count(kTrayRetryTimer), 1u);
    // A refused add starts the retry timer at 2000 ms.
    EXPECT_EQ(w.platform.timers[kTrayRetryTimer], 2000u);

    w.Send(msg::kTimer, kTrayRetryTimer, 0);
    w.Send(msg::kTimer, kTrayRetryTimer, 0);
    EXPECT_TRUE(w.platform.icons.empty());
    // The third tick makes the fourth add, which is accepted; the tip given while the icon was
    // missing arrives with it.
    w.Send(msg::kTimer, kTrayRetryTimer, 0);

    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
    EXPECT_TRUE(w.platform.timers.empty());
    // The timer was started once and kept through the failed ticks, then killed on success.
    EXPECT_EQ(w.platform.timersStarted, 1);
    EXPECT_EQ(w.platform.passedOn.size(), 3u);  // its own timer's ticks go on to the window too, once each

    w.Send(msg::kTimer, kTrayRetryTimer, 0);  // a tick already queued adds nothing more
    // Four adds in all, one in Install and three from ticks; the late tick finds no icon left to
    // add.
    EXPECT_EQ(w.platform.Count(NotifyCommand::kAdd), 4);
}

// Without a hook the icon's clicks would reach no one: the add is reported
// as failed and nothing is left behind.
TEST(ShellTray, AnIconWhoseWindowCannotBeHookedIsNotAdded) {
    TrayWorld w;
    w.platform.hookFails = 1400;  // ERROR_INVALID_WINDOW_HANDLE
    try {
        w.tray.TrayIconAdd();
        FAIL() << "no failure reported";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Number(), 1400u);
    }
    // A failing hook stops the add before any shell call and leaves no record, no timer and no
    // changed procedure.
    EXPECT_TRUE(w.platform.calls.empty());
    EXPECT_TRUE(w.platform.timers.empty());
    EXPECT_EQ(w.platform.procedure, FakeTrayPlatform::kOwnProcedure);

    // After the failure the tray is not stuck: a later Install works as normal.
    w.platform.hookFails = 0;
    w.Install();
    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
}

// A retry timer that cannot start leaves the icon to the next TaskbarCreated,
// and the next refusal tries to start it again.
TEST(ShellTray, ARetryTimerThatCannotStartIsStartedAtTheNextRefusal) {
    TrayWorld w;
    w.platform.refuseAdds = 2;
    // The first add is refused and the timer cannot start, so no timer exists afterwards.
    w.platform.timerFails = platform::error::kNotEnoughMemory;
    w.Install();
    EXPECT_TRUE(w.platform.icons.empty());
    EXPECT_TRUE(w.platform.timers.empty());

    w.platform.timerFails = 0;
    // The broadcast makes the second add, which the fake also refuses, and that refusal starts the
    // timer now that it can.
    w.Send(FakeTrayPlatform::kTaskbarCreated, 0, 0);  // refused once more
    EXPECT_TRUE(w.platform.icons.empty());
    ASSERT_EQ(w.platform.timers.count(kTrayRetryTimer), 1u);

    // The third add, on the first tick, succeeds and the timer is killed.
    w.Send(msg::kTimer, kTrayRetryTimer, 0);
    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
    EXPECT_TRUE(w.platform.timers.empty());
}

TEST(ShellTray, RetryingEndsAfterTwoMinutes) {
    TrayWorld w;
    w.platform.refuseAdds = 1000;
    w.Install();
    // 100 ticks are more than the attempts allowed, so the timer must have stopped by itself.
    for (int tick = 0; tick < 100; ++tick) w.Send(msg::kTimer, kTrayRetryTimer, 0);
    EXPECT_TRUE(w.platform.timers.empty());
    // One add in Install plus one per attempt; ticks after the last attempt add nothing.
    EXPECT_EQ(w.platform.Count(NotifyCommand::kAdd), 1 + kTrayRetryAttempts);
    // The attempt count times the interval makes two minutes, 120000 ms.
    EXPECT_EQ(kTrayRetryAttempts * kTrayRetryMilliseconds, 120000u);
}

TEST(ShellTray, RemoveStopsTheRetries) {
    TrayWorld w;
    w.platform.refuseAdds = 1000;
    w.Install();
    w.tray.TrayIconRemove();
    // Removing the icon while retries run also kills the timer.
    EXPECT_TRUE(w.platform.timers.empty());
}

TEST(ShellTray, OtherTimersGoToTheWindow) {
    TrayWorld w;
    w.Install();
    // Only the tray's own timer id is handled; any other id is passed on to the window's procedure
    // once.
    w.Send(msg::kTimer, kTrayRetryTimer + 1, 0);
    EXPECT_EQ(w.platform.passedOn.size(), 1u);
}

}  // namespace

namespace {

// Converts the fake window's image for a pixel size to std::uint32_t so it can be compared with
// the record's hIcon.
std::uint32_t IconAt(int size) { return static_cast<std::uint32_t>(FakeMainWindow::IconAt(size)); }

}  // namespace

// The icon goes up at the size the notification area shows now: 16 pixels
// at 100 %, 20 at 125 %, 24 at 150 %, 32 at 200 %.
TEST(ShellTrayIconSize, TheIconIsAddedAtTheSizeTheNotificationAreaShows) {
    for (int size : {16, 20, 24, 32}) {
        SCOPED_TRACE(size);
        TrayWorld w;
        // trayIconSize is the size the notification area shows; the add picks the window's image
        // of that size.
        w.owner.trayIconSize = size;
        w.Install();
        EXPECT_EQ(w.OnlyIcon().record.hIcon, IconAt(size));
        // The size changes only the image, not the flags: the first add still sets NIF_MESSAGE and
        // NIF_ICON.
        EXPECT_EQ(w.platform.calls.front().record.uFlags, 3u);
    }
}

// A hidden window gets no WM_DPICHANGED of its own: a change of scale
// reaches it as a display or setting change, after which the icon is
// modified to an image of the new size, and nothing is sent while the size
// stays. Each message still goes on to the window's own procedure.
TEST(ShellTrayIconSize, AChangeOfScaleModifiesTheIconToTheNewSize) {
    const struct {
        const char* name;
        std::uint32_t message;
    } messages[] = {
        {"display change", msg::kDisplayChange},
        {"setting change", msg::kSettingChange},
        {"DPI change", msg::kDpiChanged},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.name);
        TrayWorld w;
        w.Install();
        const std::size_t callsBefore = w.platform.calls.size();

        // Size unchanged, so no shell call at all.
        w.Send(m.message, 0, 0);
        EXPECT_EQ(w.platform.calls.size(), callsBefore) << "the size did not change";

        // At a new size exactly one modify follows, with only the icon flag, so the tip and
        // callback stay as they were.
        w.owner.trayIconSize = 24;
        w.Send(m.message, 0, 0);
        ASSERT_EQ(w.platform.calls.size(), callsBefore + 1);
        const auto& modify = w.platform.calls.back();
        EXPECT_EQ(modify.command, NotifyCommand::kModify);
        EXPECT_EQ(modify.record.uFlags, 2u);  // NIF_ICON alone
        EXPECT_TRUE(modify.accepted);
        EXPECT_EQ(w.OnlyIcon().record.hIcon, IconAt(24));
        EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");

        w.owner.trayIconSize = 16;  // and back at 100 %: the window's own icon again
        w.Send(m.message, 0, 0);
        EXPECT_EQ(w.OnlyIcon().record.hIcon, FakeMainWindow::kIcon);
        // Three messages were sent, and each was forwarded once, whether or not it changed the
        // icon.
        EXPECT_EQ(w.platform.passedOn.size(), 3u);
    }
}

// Explorer restarted at another scale: the new taskbar gets the icon at the
// size it shows, in the same add.
TEST(ShellTrayIconSize, ANewTaskbarGetsTheIconAtItsSize) {
    TrayWorld w;
    w.Install();
    w.owner.trayIconSize = 32;
    // The shell restarts after the size changed: the re-add carries the new size directly, with no
    // separate modify.
    w.platform.RestartShell(FakeMainWindow::kHandle);
    EXPECT_EQ(w.platform.calls.back().command, NotifyCommand::kAdd);
    EXPECT_EQ(w.OnlyIcon().record.hIcon, IconAt(32));
    EXPECT_EQ(w.OnlyIcon().Tip(), "WEXdur Agent");
}

// While the notification area still refuses the icon, a change of scale
// sends nothing; the next attempt adds the icon at the new size.
TEST(ShellTrayIconSize, AnIconNotYetAddedIsAddedAtTheNewSize) {
    TrayWorld w;
    w.platform.refuseAdds = 1;
    w.Install();
    ASSERT_TRUE(w.platform.icons.empty());
    const std::size_t callsBefore = w.platform.calls.size();
    w.owner.trayIconSize = 20;
    w.Send(msg::kSettingChange, 0, 0);
    // While the icon is still missing, a size change sends nothing.
    EXPECT_EQ(w.platform.calls.size(), callsBefore);
    // The retry then adds the icon at the current size, 20.
    w.Send(msg::kTimer, kTrayRetryTimer, 0);
    EXPECT_EQ(w.OnlyIcon().record.hIcon, IconAt(20));
}

// Without a size, or without an image of it, the icon is the window's own.
TEST(ShellTrayIconSize, WithoutAnImageOfTheSizeTheWindowsOwnIconIsShown) {
    // Zero and -1 are sizes with no image, so the window's own icon is used.
    for (int size : {0, -1}) {
        SCOPED_TRACE(size);
        TrayWorld w;
        w.owner.trayIconSize = size;
        w.Install();
        EXPECT_EQ(w.OnlyIcon().record.hIcon, FakeMainWindow::kIcon);
    }
}
