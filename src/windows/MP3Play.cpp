/*
 * Loads the player finder: localised texts, ANSI button captions and a warning box, and then
 * disables each button whose player key cannot be read. A button click goes through ButtonClicked
 * to SavePlayerOf, which converts the player's name to ANSI. SavePlayer then writes that name into
 * the settings, confirms it and closes the window it was saved from.
 */
#include "windows/MP3Play.h"

#include "settings/SettingsFile.h"
#include "platform/FailureMessage.h"

using namespace mp3play;

void MP3Play::Form_Load() {
    services_.host.EnterWindow(kMp3PlayWindowId);
    texts_ = Texts{};
    if (UsesLanguagePack()) LoadLanguageTexts();
    SetCaptionText(texts_.windowCaption);
    Window().SetText(kFrame1, texts_.frameCaption);
    for (const Player& player : kPlayers) Window().SetText(player.button, services_.codePage.ToAnsi(player.caption));

    // The warning uses message texts 0 and 1 while the window is still hidden. The box waits, so
    // everything below runs only after it closes.
    ShowOwnedMessage(services_.host.MessageText(0), services_.host.MessageText(1));
    // While the warning was up, opening another secondary window may have
    // unloaded this one.
    if (!IsLoaded()) return;
    Window().Show();

    for (const Player& player : kPlayers) {
        // A player counts as missing only when reading its key's default value returns
        // kRegistryError. Media Player and RealJukebox share one key, so they are enabled or
        // disabled together.
        if (services_.registry.RegReadString(player.keyPath, "") == kRegistryError)
            Window().Enable(player.button, false);
    }
}

void MP3Play::LoadLanguageTexts() { ScanLanguageTexts<Texts>(kKeys, texts_); }

void MP3Play::SavePlayer(const std::string& name) {
    // Kept as a pointer so that after the notice it can be compared with whichever window is
    // loaded then.
    const platform::Dialog* saving = &Window();
    std::string line(kPlayerLinePrefix);
    line.append(name);
    try {
        services_.settings.ReplaceLine(kMp3PlayerLine, line);
    } catch (const platform::Failure& failure) {
        ShowFailure(services_.boxes, failure, Window().Handle());
        return;
    }
    std::string notice = name;
    notice.append(" ").append(texts_.TextZpravy);
    ShowOwnedMessage(notice, services_.host.MessageText(2));
    // The notice closes the window it was shown for, never one loaded since.
    if (IsLoaded(saving)) Unload();
}

void MP3Play::SavePlayerOf(const Player& player) { SavePlayer(services_.codePage.ToAnsi(player.name)); }

void MP3Play::Cmd1_Click() { SavePlayerOf(kPlayers[0]); }
void MP3Play::Cmd2_Click() { SavePlayerOf(kPlayers[1]); }
void MP3Play::Cmd3_Click() { SavePlayerOf(kPlayers[2]); }
void MP3Play::Cmd4_Click() { SavePlayerOf(kPlayers[3]); }
void MP3Play::Cmd5_Click() { SavePlayerOf(kPlayers[4]); }
void MP3Play::Cmd6_Click() { SavePlayerOf(kPlayers[5]); }
void MP3Play::Cmd7_Click() { SavePlayerOf(kPlayers[6]); }
void MP3Play::Cmd8_Click() { SavePlayerOf(kPlayers[7]); }
void MP3Play::Cmd9_Click() { SavePlayerOf(kPlayers[8]); }

void MP3Play::ButtonClicked(std::size_t control) {
    // The subtraction is unsigned. Control 0, the frame, wraps to a huge value and falls to
    // default, while control 3 becomes case 2 and runs Cmd3.
    switch (control - kCmd1) {
    case 0: Cmd1_Click(); break;
    case 1: Cmd2_Click(); break;
    case 2: Cmd3_Click(); break;
    case 3: Cmd4_Click(); break;
    case 4: Cmd5_Click(); break;
    case 5: Cmd6_Click(); break;
    case 6: Cmd7_Click(); break;
    case 7: Cmd8_Click(); break;
    case 8: Cmd9_Click(); break;
    default: break;
    }
}
