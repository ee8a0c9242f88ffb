#pragma once
// The MP3 player finder: nine known players, the uninstalled ones disabled;
// a click saves the player's name as the "MP3Player" line of the settings.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "windows/DialogWindow.h"

namespace mp3play {

// Indices in the geometry table.
inline constexpr std::size_t kFrame1 = 0;
inline constexpr std::size_t kCmd1 = 1;  // Cmd1 .. Cmd9 follow in order

// Captions and names are Unicode: "K-J\u00F6" "fol" becomes the ANSI code
// page's own bytes when the window loads, for the button and the settings line.
struct Player {
    std::size_t button;         // index in the geometry table
    std::wstring_view caption;  // on the button
    std::wstring_view name;     // saved and shown
    std::string_view keyPath;   // its default value is read to find the player
};

inline constexpr std::array<Player, 9> kPlayers = {{
    {kCmd1 + 0, L"WinAmp", L"WinAmp", "HKEY_CLASSES_ROOT\\Winamp.PlayList\\shell\\Play\\command"},
    {kCmd1 + 1, L"Sonique", L"Sonique", "HKEY_CLASSES_ROOT\\Sonique.PlayList\\shell\\Play\\command"},
    {kCmd1 + 2, L"FreeAmp", L"FreeAmp", "HKEY_CLASSES_ROOT\\M3UPlaylistFile\\shell\\open\\command"},
    {kCmd1 + 3,
     L"K-J\u00F6"
     "fol",
     L"K-J\u00F6"
     "fol",
     "HKEY_CLASSES_ROOT\\Kjofol.M3UFile\\shell\\Play\\command"},
    {kCmd1 + 4, L"Liquid Player", L"Liquid Player", "HKEY_CLASSES_ROOT\\LAplayer.mp3.Document\\Shell\\open\\command"},
    {kCmd1 + 5, L"Media Player", L"Media Player", "HKEY_CLASSES_ROOT\\m3uFile\\shell\\open\\command"},
    {kCmd1 + 6, L"MusicMatch", L"MusicMatch Jukebox", "HKEY_CLASSES_ROOT\\MMJB.M3U\\Shell\\Play\\Command"},
    // RealJukebox has no key of its own: it shares Media Player's.
    {kCmd1 + 7, L"RealJukebox", L"RealJukebox", "HKEY_CLASSES_ROOT\\m3uFile\\shell\\open\\command"},
    {kCmd1 + 8, L"SoriTong", L"SoriTong", "HKEY_CLASSES_ROOT\\SORITONG.FILE\\Shell\\Open\\Command"},
}};

using platform::ControlGeometry;
using platform::ControlKind;

// Client area 4215 x 1935 twips; the buttons' places count from the frame.
// The buttons get their captions from kPlayers when the window loads.
inline constexpr std::array<ControlGeometry, 10> kControls = {{
    {ControlKind::Frame, "Pre-setted players", 0, 0, 4215, 1935, 0},
    {ControlKind::Button, "", 120, 360, 1215, 375, 1, {}, kFrame1},
    {ControlKind::Button, "", 120, 840, 1215, 375, 7, {}, kFrame1},
    {ControlKind::Button, "", 120, 1320, 1215, 375, 2, {}, kFrame1},
    {ControlKind::Button, "", 1440, 360, 1215, 375, 6, {}, kFrame1},
    {ControlKind::Button, "", 1440, 840, 1215, 375, 5, {}, kFrame1},
    {ControlKind::Button, "", 1440, 1320, 1215, 375, 8, {}, kFrame1},
    {ControlKind::Button, "", 2880, 360, 1215, 375, 4, {}, kFrame1},
    {ControlKind::Button, "", 2880, 840, 1215, 375, 3, {}, kFrame1},
    {ControlKind::Button, "", 2880, 1320, 1215, 375, 9, {}, kFrame1},
}};

inline constexpr platform::WindowGeometry kWindow = {4215, 1935, true, platform::IconKind::Agent, kControls};

struct Texts {
    std::string windowCaption = "Find MP3 player";
    std::string frameCaption = "Pre-setted players";
    std::string TextZpravy = "has been saved as pre-setted player to your INI file.";
};

inline constexpr std::string_view kSection = "[Agent.M3Player.Window]";
inline constexpr std::array<TextKey<Texts>, 3> kKeys = {{
    {kSection, "Window.Caption", &Texts::windowCaption},
    {kSection, "Frame.Caption", &Texts::frameCaption},
    {kSection, "SaveOK.Text", &Texts::TextZpravy},
}};

inline constexpr std::string_view kPlayerLinePrefix = "MP3Player = ";

}  // namespace mp3play

class MP3Play final : public DialogWindow {
public:
    explicit MP3Play(const WindowServices& services) : DialogWindow(services, mp3play::kWindow) {}

    void Cmd1_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void Cmd5_Click();
    void Cmd6_Click();
    void Cmd7_Click();
    void Cmd8_Click();
    void Cmd9_Click();

    // Writes line 13 of the settings file, confirms it and closes the window.
    // A failed write is reported with its number and description and leaves
    // the window open. `name` is in the ANSI code page.
    void SavePlayer(const std::string& name);

private:
    void Form_Load() override;
    void LoadLanguageTexts();
    void ButtonClicked(std::size_t control) override;
    void SavePlayerOf(const mp3play::Player& player);

    mp3play::Texts texts_;
};
