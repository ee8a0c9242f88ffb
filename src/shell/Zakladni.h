#pragma once
// The main window Základní: never shown; its load is the agent's start and
// its unload the end. It owns the menu tree and the commands behind it.
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Process.h"
#include "platform/Tray.h"
#include "platform/Ui.h"
#include "common/WaitingBoxes.h"
#include "registry/Registry.h"
#include "settings/SettingsFile.h"
#include "shell/MenuTree.h"
#include "shell/Promenne.h"
#include "shell/StartupRegistration.h"
#include "shell/TrayMenu.h"

inline constexpr std::string_view kTrayTip = "WEXdur Agent";
// The main program is looked for under this name, case and all...
inline constexpr std::string_view kMainProgramFile = "WEXdur.exe";
// ...and started under this one.
inline constexpr std::string_view kMainProgramStart = "wexdur.exe";
inline constexpr std::string_view kStartUpOn = "StartUp = 1";
inline constexpr std::string_view kStartUpOff = "StartUp = 0";

// Everything the main window works with, owned by the program for the whole run.
struct ShellServices {
    platform::FileSystem& fs;
    SettingsFile& settings;
    platform::Process& process;
    WaitingBoxes& boxes;
    Registry& registry;
    platform::MainWindow& window;
    platform::TrayPlatform& tray;
    platform::PopupMenus& popups;
    platform::CodePage& codePage;
};

class Základní final : public TrayCommands, public platform::MainWindowEvents {
public:
    // Takes the program folder from the process into `shared`.
    Základní(Proměnné& shared, const ShellServices& services);

    struct StartResult {
        bool running;  // false: the process ends now, with exitCode
        int exitCode;
    };
    // Loads the window: runs Form_Load. A failure that reaches it shows the
    // error message and ends the start with a non-zero exit code.
    StartResult Load();
    // Form_Unload, then the window is destroyed. Does nothing the second time.
    void Unload();

    enum class LoadResult { Running, NotWanted };
    // Throws platform::Failure when the default settings file cannot be written.
    LoadResult Form_Load();
    void Form_Unload();

    void mnuMP3Play_Click();
    void mnuCredits_Click();
    void mnuInfo_Click();
    void mnuOnStartup_Click();
    void mnuRunDur_click();
    void mnuTrayClose_Click();

    void LoadLanguageTexts();

    const Menu& menu() const { return menu_; }
    TrayMenu& tray() { return tray_; }

    // TrayCommands: runs the item's click handler; a failure is shown and the agent goes on.
    void MenuCommand(MenuItem item) override;

    // MainWindowEvents
    void CloseRequested() override { Unload(); }

private:
    // A logon start that is not wanted ends here. The earlier agent's
    // unquoted Run value starts it at every logon, so that value gets its
    // quotes first: nothing else is written.
    LoadResult NotWanted();
    bool ZkouškaINI();
    void ZaložitINI();
    void ZpracováníINI();
    void dosazení_neznámých();

    Proměnné& shared_;
    ShellServices services_;
    const platform::AnsiLetters letters_;  // of the ANSI code page, for joining paths
    Menu menu_;
    TrayMenu tray_;  // after the menu it shows, so that the icon goes first
    bool unloaded_ = false;
};
