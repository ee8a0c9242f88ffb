#pragma once
// The agent as one object: the main window Základní with its tray module,
// the shared values and the three secondary windows, built from the ports
// the program (or a test) provides. It is the one place that wires them.
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Process.h"
#include "platform/RegistryApi.h"
#include "platform/Tray.h"
#include "platform/Ui.h"
#include "common/WaitingBoxes.h"
#include "registry/Registry.h"
#include "settings/SettingsFile.h"
#include "shell/Promenne.h"
#include "shell/TrayMenu.h"
#include "shell/Zakladni.h"
#include "windows/Credits.h"
#include "windows/MP3Play.h"
#include "windows/Oprog.h"

// The Windows services the agent runs on; they must outlive the agent.
struct AgentPorts {
    platform::FileSystem& fs;
    platform::RegistryApi& registry;
    platform::MessageBoxes& boxes;
    platform::Process& process;
    platform::TrayPlatform& tray;
    platform::PopupMenus& popups;
    platform::MainWindow& window;
    platform::Dialogs& dialogs;
    platform::CodePage& codePage;
};

class Agent {
public:
    explicit Agent(const AgentPorts& ports);
    // Stop(), then the parts go in the reverse order of their building.
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // Loads the main window (its Form_Load); see Základní::Load.
    Základní::StartResult Start();
    // For a message loop that ended without "&Close" (another program posted
    // WM_QUIT): closes the secondary windows, then unloads the main window,
    // which removes the icon and the hook while the objects behind them still
    // exist. After "&Close" nothing is left to do. Safe to call again.
    void Stop();

    Základní& main() { return main_; }
    Proměnné& shared() { return shared_; }
    Registry& registry() { return registry_; }
    TrayMenu& tray() { return main_.tray(); }
    // The boxes every part of the agent shows its boxes through.
    WaitingBoxes& boxes() { return boxes_; }

private:
    platform::MainWindow& window_;
    WaitingBoxes boxes_;
    Registry registry_;
    SettingsFile settings_;
    Proměnné shared_;
    Základní main_;
    MP3Play mp3Play_;
    Oprog oprog_;
    Credits credits_;
    bool started_ = false;
};
