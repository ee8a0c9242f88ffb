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

    AgentPorts Ports() {
        return AgentPorts{fs, registryApi, boxes, process, trayPlatform, popups, window, dialogs, codePage};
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
};
