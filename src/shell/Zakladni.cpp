#include "shell/Zakladni.h"

#include "shell/ModulePath.h"
#include "settings/LanguagePack.h"
#include "settings/SettingsFile.h"
#include "settings/Text.h"
#include "shell/MainWindowTexts.h"
#include "platform/FailureMessage.h"

Základní::Základní(Proměnné& shared, const ShellServices& services)
    : shared_(shared), services_(services), letters_(services_.codePage.Letters()),
      tray_(services.tray, services.popups, services.window, menu_, MenuItem::mnuTray, *this) {
    shared_.ProgramFolder = services_.process.ProgramFolder();
}

Základní::StartResult Základní::Load() {
    // Before anything is read or written: from a folder that the ANSI calls
    // cannot spell, every file and the Run value would point nowhere.
    if (const auto message = UnspellablePathMessage(services_.process.UnicodeModulePath(),
                                                    services_.process.AnsiModulePathAsUnicode())) {
        services_.boxes.ShowUnicodeError(*message, std::wstring(kUnspellablePathTitle));
        return {false, static_cast<int>(platform::error::kInvalidName)};
    }
    try {
        if (Form_Load() == LoadResult::NotWanted) return {false, 0};
        return {true, 0};
    } catch (const platform::Failure& failure) {
        Form_Unload();
        ShowFailure(services_.boxes, failure);
        return {false, failure.Number() != 0 ? static_cast<int>(failure.Number()) : 1};
    } catch (...) {
        // Anything else (out of memory) goes on to the last resort, but the
        // icon and the hook must not outlive the objects behind them.
        Form_Unload();
        throw;
    }
}

void Základní::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Form_Unload();
    services_.window.Destroy();
}

Základní::LoadResult Základní::Form_Load() {
    // 1. A logon start goes on only when the settings say so.
    if (services_.process.ArgumentText() == kStartupSwitch) {
        if (!ZkouškaINI()) return NotWanted();
        if (ZkouškaINI()) ZpracováníINI();
        if (!menu_.Checked(MenuItem::mnuOnStartup)) return NotWanted();
    }

    // 2. Start-up registration.
    const std::string executableName = services_.process.ExecutableName();
    RegisterAtLogon(services_.registry, services_.fs, kRunKeys,
                    StartupValueOf(shared_.ProgramFolder, executableName, letters_), [&] {
                        return MachineWideAllowed(services_.fs, services_.process, shared_.ProgramFolder,
                                                  executableName, letters_);
                    });

    // 3. Settings pass.
    if (!ZkouškaINI()) ZaložitINI();
    if (ZkouškaINI()) ZpracováníINI();
    dosazení_neznámých();

    // 4. and 5. Texts: built-in, then the language pack's.
    for (std::size_t i = 0; i < shared_.MessageTexts.size(); ++i)
        shared_.MessageTexts[i].assign(kDefaultMessageTexts[i]);
    if (UsesLanguageFile(shared_.LanguagePack)) LoadLanguageTexts();

    // 6. Tray icon.
    tray_.TrayIconAdd();
    tray_.TrayIconSetTip(kTrayTip);

    // 7. The main program, under exactly its own name.
    std::string storedName;
    const std::string mainProgram = PathInFolder(shared_.ProgramFolder, kMainProgramFile, letters_);
    if (services_.fs.FindNormalFile(mainProgram, storedName) == platform::error::kSuccess &&
        storedName == kMainProgramFile)
        menu_.SetEnabled(MenuItem::mnuRunDur, true);

    return LoadResult::Running;
}

Základní::LoadResult Základní::NotWanted() {
    (void)QuoteOwnRunValues(services_.registry, kRunKeys,
                            StartupValueOf(shared_.ProgramFolder, services_.process.ExecutableName(), letters_));
    return LoadResult::NotWanted;
}

void Základní::Form_Unload() { tray_.TrayIconRemove(); }

bool Základní::ZkouškaINI() { return services_.settings.Test(); }

void Základní::ZaložitINI() { services_.settings.Create(); }

void Základní::ZpracováníINI() {
    // The check mark is the agent's only copy of the "StartUp" flag; what the
    // file does not give keeps its value.
    const SettingsFound found = services_.settings.Read();
    if (found.languagePack) shared_.LanguagePack = *found.languagePack;
    if (found.startUp) menu_.SetChecked(MenuItem::mnuOnStartup, *found.startUp);
}

void Základní::dosazení_neznámých() { ::dosazení_neznámých(shared_.LanguagePack); }

void Základní::LoadLanguageTexts() {
    ScanMainWindowTexts(services_.fs, LanguageFilePath(shared_.ProgramFolder, shared_.LanguagePack, letters_),
                        [this](std::size_t row, const std::string& value) {
                            const MainWindowKey& key = kMainWindowKeys[row];
                            if (key.message == kCaption)
                                menu_.SetCaption(key.item, value);
                            else
                                shared_.MessageTexts[static_cast<std::size_t>(key.message)] = value;
                        });
}

void Základní::MenuCommand(MenuItem item) {
    try {
        switch (item) {
        case MenuItem::mnuMP3Play: mnuMP3Play_Click(); break;
        case MenuItem::mnuCredits: mnuCredits_Click(); break;
        case MenuItem::mnuInfo: mnuInfo_Click(); break;
        case MenuItem::mnuOnStartup: mnuOnStartup_Click(); break;
        case MenuItem::mnuRunDur: mnuRunDur_click(); break;
        case MenuItem::mnuTrayClose: mnuTrayClose_Click(); break;
        default: break;  // sub-menus and separators have no command
        }
    } catch (const platform::Failure& failure) {
        // The agent keeps running; the command changed nothing of its state.
        ShowFailure(services_.boxes, failure);
    }
}

// While a box waits, a window command only brings that box forward.
void Základní::mnuMP3Play_Click() {
    if (!services_.boxes.BringForwardIfWaiting() && shared_.mp3Play) shared_.mp3Play->Show();
}

void Základní::mnuCredits_Click() {
    if (!services_.boxes.BringForwardIfWaiting() && shared_.credits) shared_.credits->Show();
}

void Základní::mnuInfo_Click() {
    if (!services_.boxes.BringForwardIfWaiting() && shared_.oprog) shared_.oprog->Show();
}

void Základní::mnuOnStartup_Click() {
    // The file first: the check mark flips only when the rewrite succeeded.
    const bool checked = menu_.Checked(MenuItem::mnuOnStartup);
    services_.settings.ReplaceLine(kStartUpLine, checked ? kStartUpOff : kStartUpOn);
    menu_.SetChecked(MenuItem::mnuOnStartup, !checked);
}

void Základní::mnuRunDur_click() {
    const std::string path = PathInFolder(shared_.ProgramFolder, kMainProgramStart, letters_);
    // In its own folder, whatever folder the agent was started in (System32 at
    // logon): the main program opens files by relative names.
    std::uint32_t processId = 0;
    if (const platform::ErrorCode failed =
            services_.process.StartProgram(path, shared_.ProgramFolder, platform::kShowNormal, processId))
        throw platform::Failure::CannotStart(failed, path);
    // The click on the icon or the menu lets the agent take the foreground;
    // the main program may take it in its stead, so it does not open behind
    // the window the user was in.
    services_.process.LetComeToForeground(processId);
}

void Základní::mnuTrayClose_Click() { Unload(); }
