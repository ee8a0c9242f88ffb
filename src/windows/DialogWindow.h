#pragma once
// The part that the three secondary windows share: creating the dialog when
// it is shown while not loaded, running the window's Form_Load, unloading.
#include <memory>
#include <string>

#include "common/SecondaryWindow.h"
#include "common/WaitingBoxes.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Ui.h"
#include "registry/Registry.h"
#include "settings/LanguagePack.h"
#include "settings/SettingsFile.h"

// Everything a secondary window works with, owned elsewhere for the whole run.
struct WindowServices {
    WindowHost& host;
    platform::Dialogs& dialogs;
    platform::FileSystem& fs;
    SettingsFile& settings;
    WaitingBoxes& boxes;
    Registry& registry;
    platform::Process& process;
    platform::CodePage& codePage;
};

// Every window caption starts with this; a language pack gives the rest.
inline constexpr std::string_view kCaptionPrefix = "DURAgent - ";

class DialogWindow : public SecondaryWindow, protected platform::DialogEvents {
public:
    DialogWindow(const WindowServices& services, const platform::WindowGeometry& geometry)
        : services_(services), geometry_(geometry) {}

    // Not loaded: creates the window hidden, runs Form_Load, then shows the
    // window unless the load closed it. Loaded: only shows it again.
    void Show() override;
    void Unload() override;
    bool IsLoaded() const override { return dialog_ && dialog_->IsOpen(); }

protected:
    virtual void Form_Load() = 0;
    // A click on a button while no box of the agent waits.
    virtual void ButtonClicked(std::size_t) {}

    // The loaded window; only valid while IsLoaded().
    platform::Dialog& Window() { return *dialog_; }
    // Whether `window` is still the loaded window, not one loaded since.
    bool IsLoaded(const platform::Dialog* window) const { return IsLoaded() && dialog_.get() == window; }
    // The loaded window's caption: kCaptionPrefix and `text`.
    void SetCaptionText(const std::string& text);
    // Shows a box owned by the loaded window and waits.
    void ShowOwnedMessage(const std::string& text, const std::string& title) {
        services_.boxes.ShowMessage(text, title, dialog_->Handle());
    }

    // The scan of the active language file for a table of texts.
    template <class Texts>
    void ScanLanguageTexts(std::span<const TextKey<Texts>> table, Texts& texts) {
        ScanTexts(services_.fs, LanguageFile(), table, texts);
    }
    // The path of the active language file.
    std::string LanguageFile();
    bool UsesLanguagePack() const { return UsesLanguageFile(services_.host.Language()); }

    WindowServices services_;

private:
    void Clicked(std::size_t control) final;

    const platform::WindowGeometry& geometry_;
    std::unique_ptr<platform::Dialog> dialog_;
};
