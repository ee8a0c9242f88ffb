#pragma once
// Fakes of the main window's platform: the notification area with the window
// hook, popup menus and the hidden window.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Tray.h"

// A notification area that keeps its icons like the shell does (one per window
// and id), and a window whose procedure can be replaced.
class FakeTrayPlatform : public platform::TrayPlatform {
public:
    static constexpr platform::WindowProcedure kOwnProcedure = 0x4010;
    static constexpr platform::WindowProcedure kHookProcedure = 0x4020;
    static constexpr std::uint32_t kTaskbarCreated = 0xC123;

    struct Icon {
        platform::NotifyIconRecord record;
        bool hasTip = false;
        std::string Tip() const { return hasTip ? std::string(record.szTip) : std::string(); }
    };
    struct NotifyCall {
        platform::NotifyCommand command;
        platform::NotifyIconRecord record;
        bool accepted;
        platform::WindowProcedure procedure;  // the window's procedure at the call
    };
    struct Message {
        platform::WindowProcedure procedure;
        platform::WindowHandle window;
        std::uint32_t message;
        platform::WParam wParam;
        platform::LParam lParam;
    };

    std::map<std::pair<std::uint32_t, std::uint32_t>, Icon> icons;  // (hWnd, uID)
    std::vector<NotifyCall> calls;
    int refuseAdds = 0;  // the next NIM_ADD calls refused, as without a taskbar
    // Where the shell says the icon stands; nullopt: it cannot tell (an older
    // shell, or the call is missing).
    std::optional<platform::ScreenRect> iconRect;

    platform::WindowProcedure procedure = kOwnProcedure;  // the window's procedure now
    platform::WindowProcedure previous = 0;               // the one the hook replaced
    platform::WindowMessageHandler* handler = nullptr;
    platform::WindowHandle hookedWindow = 0;
    std::vector<Message> passedOn;      // to the previous procedure, after the hook's own work
    std::vector<Message> ownProcedure;  // messages that reached the window's own procedure directly
    platform::MessageResult previousResult = 0x5A5A;

    std::map<std::uintptr_t, unsigned> timers;  // running: id -> interval
    int timersStarted = 0;
    // Not 0: HookWindow fails with it and changes nothing (a window of
    // another process, say); likewise StartTimer (no timers left).
    platform::ErrorCode hookFails = 0;
    platform::ErrorCode timerFails = 0;
    static constexpr platform::ErrorCode kRefused = 0x80004005;  // E_FAIL

    // Runs before each notification call: throws what running out of memory throws, say.
    std::function<void(platform::NotifyCommand)> onNotify;

    platform::ErrorCode NotifyIcon(platform::NotifyCommand command, const platform::NotifyIconRecord& record) override {
        if (onNotify) onNotify(command);
        const bool accepted = Apply(command, record);
        calls.push_back({command, record, accepted, procedure});
        return accepted ? platform::error::kSuccess : kRefused;
    }
    platform::ErrorCode IconRect(const platform::NotifyIconRecord& record, platform::ScreenRect& rect) override {
        if (!iconRect) return platform::error::kProcNotFound;
        if (!icons.contains(std::make_pair(record.hWnd, record.uID))) return kRefused;
        rect = *iconRect;
        return platform::error::kSuccess;
    }
    platform::ErrorCode HookWindow(platform::WindowHandle window, platform::WindowMessageHandler& h) override {
        if (hookFails) return hookFails;
        hookedWindow = window;
        handler = &h;
        previous = std::exchange(procedure, kHookProcedure);
        return platform::error::kSuccess;
    }
    void UnhookWindow(platform::WindowHandle) override {
        procedure = previous;
        handler = nullptr;
    }
    std::uint32_t TaskbarCreatedMessage() override { return kTaskbarCreated; }
    platform::ErrorCode StartTimer(platform::WindowHandle, std::uintptr_t id, unsigned milliseconds) override {
        if (timerFails) return timerFails;
        timers[id] = milliseconds;
        ++timersStarted;
        return platform::error::kSuccess;
    }
    void StopTimer(platform::WindowHandle, std::uintptr_t id) override { timers.erase(id); }

    // Delivers a message to the window as Windows does: through its current
    // procedure; the hook does its work, then passes the message on to the
    // procedure it replaced (taken before the work, which may unhook).
    platform::MessageResult Send(platform::WindowHandle window, std::uint32_t message, platform::WParam wParam,
                                 platform::LParam lParam) {
        if (procedure != kHookProcedure || !handler) {
            ownProcedure.push_back({procedure, window, message, wParam, lParam});
            return 0;
        }
        const platform::WindowProcedure passTo = previous;
        handler->OnMessage(window, message, wParam, lParam);
        passedOn.push_back({passTo, window, message, wParam, lParam});
        return previousResult;
    }
    // The shell restarts: its new taskbar has no icons.
    void RestartShell(platform::WindowHandle window) {
        icons.clear();
        Send(window, kTaskbarCreated, 0, 0);
    }
    int Count(platform::NotifyCommand command) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const NotifyCall& c) { return c.command == command; }));
    }

private:
    bool Apply(platform::NotifyCommand command, const platform::NotifyIconRecord& record) {
        if (record.cbSize != sizeof record) return false;
        const auto key = std::make_pair(record.hWnd, record.uID);
        const auto it = icons.find(key);
        switch (command) {
        case platform::NotifyCommand::kAdd:
            if (refuseAdds > 0) {
                --refuseAdds;
                return false;
            }
            if (it != icons.end()) return false;
            icons[key] = {record, (record.uFlags & platform::nif::kTip) != 0};
            return true;
        case platform::NotifyCommand::kModify:
            if (it == icons.end()) return false;
            if (record.uFlags & platform::nif::kTip) {
                std::memcpy(it->second.record.szTip, record.szTip, sizeof record.szTip);
                it->second.hasTip = true;
            }
            if (record.uFlags & platform::nif::kIcon) it->second.record.hIcon = record.hIcon;
            return true;
        case platform::NotifyCommand::kDelete: return icons.erase(key) > 0;
        case platform::NotifyCommand::kSetFocus: return it != icons.end();
        }
        return false;
    }
};

// Popup menus that log the calls around them and choose an item by caption.
class FakePopupMenus : public platform::PopupMenus {
public:
    std::vector<std::string> log;  // "foreground", "track", "null", in call order
    std::vector<std::vector<platform::PopupItem>> shown;
    std::vector<platform::PopupPlace> places;  // where each popup opened
    std::string choose;                        // caption to click; empty: the menu is dismissed
    platform::ScreenPoint pointer{400, 300};

    void BringToForeground(platform::WindowHandle) override { log.push_back("foreground"); }
    platform::ScreenPoint PointerPosition() override { return pointer; }
    int TrackPopup(platform::WindowHandle, std::span<const platform::PopupItem> items,
                   const platform::PopupPlace& place) override {
        log.push_back("track");
        shown.emplace_back(items.begin(), items.end());
        places.push_back(place);
        for (const auto& item : items)  // a greyed item cannot be clicked
            if (item.caption == choose && item.enabled && item.kind == platform::PopupKind::Command)
                return item.command;
        return 0;
    }
    void PostNull(platform::WindowHandle) override { log.push_back("null"); }
};

class FakeMainWindow : public platform::MainWindow {
public:
    static constexpr platform::WindowHandle kHandle = 0x10A2C;
    static constexpr platform::IconHandle kIcon = 0x2F0B7;  // its own small icon, 16 pixels
    static constexpr int kSmallIconSize = 16;
    int destroyed = 0;
    platform::MainWindowEvents* events = nullptr;
    int trayIconSize = kSmallIconSize;  // what the notification area shows now
    platform::WindowHandle Handle() const override { return kHandle; }
    platform::IconHandle Icon() const override { return kIcon; }
    int TrayIconSize() const override { return trayIconSize; }
    platform::IconHandle IconOfSize(int size) override { return IconAt(size); }
    // The handle of the icon at each size; 0 for the sizes below 1.
    static platform::IconHandle IconAt(int size) {
        if (size < 1) return 0;
        return size == kSmallIconSize ? kIcon : kIcon + 0x100 * static_cast<platform::IconHandle>(size);
    }
    void Destroy() override { ++destroyed; }
    void SetEvents(platform::MainWindowEvents* e) override { events = e; }
};
