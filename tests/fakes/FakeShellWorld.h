#pragma once
// The agent built from fakes, as the program builds it from Windows.
#include <string>
#include <vector>

#include "FakePorts.h"

struct FakeShellWorld : FakePorts {
    static constexpr const char* kFolder = "C:\\DUR";
    static constexpr const char* kIni = "C:\\DUR\\wexdur.ini";
    static constexpr const char* kRunKey = "80000002\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* kUserRunKey = "80000001\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

    Agent agent{Ports()};
    Proměnné& shared = agent.shared();
    Základní& main = agent.main();
    TrayMenu& tray = agent.tray();
    Registry& registry = agent.registry();

    explicit FakeShellWorld(std::string folder = kFolder, FakeCodePage::Page page = FakeCodePage::Page::Western1252)
        : FakePorts(std::move(folder), page) {
        registryApi.keys[kRunKey];
        registryApi.keys[kUserRunKey];
        DisableOwnersWhileBoxesWait(boxes, dialogs);
    }

    static std::string Text(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    }
    std::string RunValue() { return registry.RegReadWholeString(std::string(kRunKeyPath), "DURAgent"); }
    std::string UserRunValue() { return registry.RegReadWholeString(std::string(kUserRunKeyPath), "DURAgent"); }
    // Starts the agent as the program does; true when it goes on running.
    bool Start(std::string argumentText = {}) {
        process.argumentText = std::move(argumentText);
        return agent.Start().running;
    }
    platform::MessageResult Send(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
        return trayPlatform.Send(FakeMainWindow::kHandle, message, wParam, lParam);
    }
    // A right-button release on the icon, then a click on the item so captioned.
    void Choose(std::string caption) {
        popups.choose = std::move(caption);
        Send(TrayCallbackMessage, 0, platform::msg::kRButtonUp);
    }
    bool Checked(MenuItem item) const { return main.menu().Checked(item); }
};
