#pragma once
// Every port of the agent as a fake, for the test worlds that build an agent.
#include <string>

#include "FakeCodePage.h"
#include "FakeDialogs.h"
#include "FakeFileSystem.h"
#include "FakeMessageBoxes.h"
#include "FakeProcess.h"
#include "FakeRegistry.h"
#include "FakeShell.h"
#include "shell/Agent.h"

struct FakePorts {
    explicit FakePorts(std::string folder, FakeCodePage::Page page = FakeCodePage::Page::Western1252)
        : process(std::move(folder)), codePage(page) {}
    // The file system and the registry calls from outside (Windows' own under
    // Wine, or a fake a test set up before); `fs` and `registryApi` are then
    // not the agent's.
    FakePorts(platform::FileSystem& outsideFs, platform::RegistryApi& outsideRegistryApi, std::string folder)
        : process(std::move(folder)), files_(&outsideFs), registryCalls_(&outsideRegistryApi) {}
    FakePorts(const FakePorts&) = delete;
    FakePorts& operator=(const FakePorts&) = delete;

    AgentPorts Ports() {
        return AgentPorts{*files_, *registryCalls_, boxes, process, trayPlatform, popups, window, dialogs, codePage};
    }

    FakeFileSystem fs;
    FakeRegistryApi registryApi;
    FakeMessageBoxes boxes;
    FakeProcess process;
    FakeTrayPlatform trayPlatform;
    FakePopupMenus popups;
    FakeMainWindow window;
    FakeDialogs dialogs;
    FakeCodePage codePage;

private:
    platform::FileSystem* files_ = &fs;
    platform::RegistryApi* registryCalls_ = &registryApi;
};
