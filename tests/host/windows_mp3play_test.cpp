#include <gtest/gtest.h>

#include <set>

#include "FakeDialogsWorld.h"

using mp3play::kCmd1;
using mp3play::kFrame1;
using mp3play::kPlayers;

namespace {

// The m3uFile key serves two buttons, 6 and 8.
const std::string kWinAmpKey = "Winamp.PlayList\\shell\\Play\\command";
const std::string kM3uFileKey = "m3uFile\\shell\\open\\command";

// Registers every player so that each button can be clicked.
void InstallAllPlayers(FakeDialogsWorld& world) {
    for (const auto& player : kPlayers) {
        const std::string path(player.keyPath);
        // keyPath starts with a root name before its first backslash. substr drops it to leave the
        // sub-key that AddClassKey expects.
        world.AddClassKey(path.substr(path.find('\\') + 1), "player.exe \"%1\"");
    }
}

// Last returns the newest finder dialog, which is the one this Show created or showed again.
FakeDialogState& OpenFinder(FakeDialogsWorld& world) {
    world.shared.mp3Play->Show();
    return *world.dialogs.Last(mp3play::kWindow);
}

}  // namespace

TEST(MP3Play, WarnsBeforeTheWindowShowsThenShowsTheBuiltInTexts) {
    FakeDialogsWorld world;
    bool visibleDuringWarning = true;
    // whileShown runs while the box waits, so it records the window's visibility at that moment.
    world.boxes.whileShown = [&](const FakeMessageBoxes::Shown&) {
        visibleDuringWarning = world.dialogs.Last(mp3play::kWindow)->visible;
    };
    FakeDialogState& window = OpenFinder(world);

    ASSERT_EQ(world.boxes.shown.size(), 1u);
    EXPECT_EQ(world.boxes.shown[0].text, "It is recomend to have wexdur unload, before run this function!");
    EXPECT_EQ(world.boxes.shown[0].title, "Warning");
    EXPECT_FALSE(visibleDuringWarning);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.caption, "DURAgent - Find MP3 player");
    EXPECT_EQ(window.texts[kFrame1], "Pre-setted players");
    // OpenWindow now names the finder.
    EXPECT_EQ(world.shared.OpenWindow, "mp3play");
}

TEST(MP3Play, DisablesTheButtonsOfPlayersWhoseKeyCannotBeRead) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> keys;  // sub-key of HKCR, default value
        std::set<int> enabled;                                  // button numbers 1..9
    } cases[] = {
        {"no player", {}, {}},
        {"WinAmp only", {{kWinAmpKey, "winamp.exe"}}, {1}},
        {"m3uFile enables Media Player and RealJukebox", {{kM3uFileKey, "wmplayer.exe"}}, {6, 8}},
        {"an empty default value still enables", {{"SORITONG.FILE\\Shell\\Open\\Command", ""}}, {9}},
        {"the key path is read as written", {{"MMJB.M3U\\Shell\\Play\\Command", "mmjb.exe"}}, {7}},
        {"a key of another case is another key here", {{"mmjb.m3u\\shell\\play\\command", "mmjb.exe"}}, {}},
        {"every player",
         {{kWinAmpKey, "a"},
          {"Sonique.PlayList\\shell\\Play\\command", "b"},
          {"M3UPlaylistFile\\shell\\open\\command", "c"},
          {"Kjofol.M3UFile\\shell\\Play\\command", "d"},
          {"LAplayer.mp3.Document\\Shell\\open\\command", "e"},
          {kM3uFileKey, "f"},
          {"MMJB.M3U\\Shell\\Play\\Command", "g"},
          {"SORITONG.FILE\\Shell\\Open\\Command", "h"}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        FakeDialogsWorld world;
        // The fake registry matches key names case-sensitively, which the row with the lower-case
        // key relies on.
        for (const auto& [key, value] : c.keys) world.AddClassKey(key, value);
        FakeDialogState& window = OpenFinder(world);
        for (int button = 1; button <= 9; ++button)
            EXPECT_EQ(window.enabled[kCmd1 + button - 1], c.enabled.count(button) == 1) << c.name << ", Cmd" << button;
        // Every key opened during the load has been closed again.
        EXPECT_EQ(world.registryApi.openKeys, 0) << c.name;
    }
}

TEST(MP3Play, AKeyWithoutADefaultValueDisablesItsButton) {
    FakeDialogsWorld world;
    // The key holds only a value named "other" and no default value, so the first button stays
    // disabled.
    world.registryApi.keys[FakeRegistryApi::KeyName(0x80000000, kWinAmpKey)]["other"] = {platform::reg::kTypeString,
                                                                                         std::string("x\0", 2)};
    EXPECT_FALSE(OpenFinder(world).enabled[kCmd1]);
}

TEST(MP3Play, EachButtonSavesItsPlayerConfirmsAndCloses) {
    const char* const names[] = {"WinAmp",
                                 "Sonique",
                                 "FreeAmp",
                                 "K-J\xF6"
                                 "fol",
                                 "Liquid Player",
                                 "Media Player",
                                 "MusicMatch Jukebox",
                                 "RealJukebox",
                                 "SoriTong"};
    // Index i is the button at control kCmd1 + i, and names[i] is the name that button saves.
    for (std::size_t i = 0; i < 9; ++i) {
        FakeDialogsWorld world;
        InstallAllPlayers(world);
        // The settings file before any click, used to prove that only one line changes.
        const std::string before = world.fs.files.at(FakeDialogsWorld::kIni);
        FakeDialogState& window = OpenFinder(world);
        window.Click(kCmd1 + i);

        EXPECT_EQ(world.SettingsLine(13), std::string("MP3Player = ") + names[i]) << names[i];
        // Only line 13 changes.
        std::string expected = before;
        const std::string oldLine = "MP3Player = -[0]-";
        // Replacing the default line gives the whole expected file, so a change to any other line
        // fails the comparison.
        expected.replace(expected.find(oldLine), oldLine.size(), std::string("MP3Player = ") + names[i]);
        EXPECT_EQ(world.fs.files.at(FakeDialogsWorld::kIni), expected) << names[i];
        // Two boxes: the warning shown at load, then the notice after the save.
        ASSERT_EQ(world.boxes.shown.size(), 2u) << names[i];
        EXPECT_EQ(world.boxes.shown[1].text,
                  std::string(names[i]) + " has been saved as pre-setted player to your INI file.");
        EXPECT_EQ(world.boxes.shown[1].title, "Notice");
        EXPECT_FALSE(world.boxes.shown[1].error);
        EXPECT_FALSE(window.open) << names[i];
        // After a successful save the finder is closed and unloaded.
        EXPECT_FALSE(world.shared.mp3Play->IsLoaded());
    }
}

TEST(MP3Play, KJofolIsWrittenAndShownInTheSystemsCodePage) {
    // The caption, the settings line and the notice all take the code page's
    // own "o with diaeresis", or its best fit where it has none.
    using Page = FakeCodePage::Page;
    const struct {
        Page page;
        const char* name;
    } cases[] = {
        {Page::Western1252,
         "K-J\xF6"
         "fol"},
        {Page::Central1250,
         "K-J\xF6"
         "fol"},
        {Page::Cyrillic1251, "K-Jofol"},
        {Page::Utf8,
         "K-J\xC3\xB6"
         "fol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogsWorld world;
        world.codePage.page = c.page;
        InstallAllPlayers(world);
        FakeDialogState& window = OpenFinder(world);
        // kCmd1 + 3 is the fourth button.
        EXPECT_EQ(window.texts[kCmd1 + 3], c.name);
        window.Click(kCmd1 + 3);
        EXPECT_EQ(world.SettingsLine(13), std::string("MP3Player = ") + c.name);
        ASSERT_EQ(world.boxes.shown.size(), 2u);
        // rfind from position 0 returning 0 means the notice starts with the name.
        EXPECT_EQ(world.boxes.shown[1].text.rfind(std::string(c.name) + " has been saved", 0), 0u);
    }
}

TEST(MP3Play, ButtonCaptionsAreFixedAndMusicMatchSavesItsFullName) {
    const char* const captions[] = {"WinAmp",
                                    "Sonique",
                                    "FreeAmp",
                                    "K-J\xF6"
                                    "fol",
                                    "Liquid Player",
                                    "Media Player",
                                    "MusicMatch",
                                    "RealJukebox",
                                    "SoriTong"};
    FakeDialogsWorld world;
    // The pack sets Cmd1.Caption, yet every button keeps its fixed caption.
    world.UseLanguagePack("[Agent.M3Player.Window]\r\nWindow.Caption = X\r\nCmd1.Caption = Y\r\n");
    FakeDialogState& window = OpenFinder(world);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(window.texts[kCmd1 + i], captions[i]);
    // Button 7 shows a short caption, but the name saved is the full one.
    EXPECT_EQ(kPlayers[6].name, L"MusicMatch Jukebox");
}

TEST(MP3Play, NoticeUsesTheLanguagePackAndTheSharedTitle) {
    FakeDialogsWorld world;
    InstallAllPlayers(world);
    // From the boxes below: the first entry is the warning's text, the second its title, and the
    // third the notice's title.
    world.shared.MessageTexts = {"Pozor!", "Varování", "Oznámení"};
    world.UseLanguagePack("[Agent.M3Player.Window]\r\nSaveOK.Text = saved.\r\n");
    FakeDialogState& window = OpenFinder(world);
    window.Click(kCmd1 + 1);
    ASSERT_EQ(world.boxes.shown.size(), 2u);
    EXPECT_EQ(world.boxes.shown[0].text, "Pozor!");
    EXPECT_EQ(world.boxes.shown[0].title, "Varování");
    // The notice is the player's name, a space, then the pack's SaveOK.Text.
    EXPECT_EQ(world.boxes.shown[1].text, "Sonique saved.");
    EXPECT_EQ(world.boxes.shown[1].title, "Oznámení");
}

TEST(MP3Play, AFailedSaveIsReportedAndTheFinderStaysOpen) {
    enum Setup { kLocked, kReadOnly, kShort, kEmpty, kMissing };
    const struct {
        const char* name;
        Setup setup;
        platform::ErrorCode number;
    } cases[] = {
        {"settings file locked", kLocked, platform::error::kSharingViolation},
        {"settings file read-only", kReadOnly, platform::error::kAccessDenied},
        {"settings file of 12 lines without MP3Player", kShort, platform::error::kNotFound},
        {"settings file emptied", kEmpty, platform::error::kHandleEof},
        {"settings file missing", kMissing, platform::error::kFileNotFound},
    };
    for (const auto& c : cases) {
        FakeDialogsWorld world;
        InstallAllPlayers(world);
        const std::string ini = FakeDialogsWorld::kIni;
        if (c.setup == kShort) {
            std::string text;
            for (int i = 1; i <= 12; ++i) text += "line\r\n";
            world.fs.files[ini] = text;
        }
        if (c.setup == kEmpty) world.fs.files[ini].clear();
        if (c.setup == kMissing) world.fs.files.erase(ini);
        if (c.setup == kLocked) world.fs.locked.insert(ini);
        if (c.setup == kReadOnly) world.fs.readOnly.insert(ini);
        // The whole file map is kept so that any write made by the failed save shows up.
        const auto before = world.fs.files;

        FakeDialogState& window = OpenFinder(world);
        window.Click(kCmd1);

        ASSERT_EQ(world.boxes.shown.size(), 2u) << c.name;
        const auto& error = world.boxes.shown[1];
        EXPECT_TRUE(error.error) << c.name;
        EXPECT_EQ(error.title, "DURAgent") << c.name;
        // The error text starts with the platform error number and also names the settings path.
        EXPECT_TRUE(error.text.starts_with("Error " + std::to_string(c.number) + ": ")) << c.name << ": " << error.text;
        EXPECT_NE(error.text.find("C:\\DUR\\wexdur.ini"), std::string::npos) << c.name << ": " << error.text;
        EXPECT_TRUE(window.open && window.visible) << c.name;
        EXPECT_EQ(world.fs.files, before) << c.name;

        // Once the file can be written, the same window saves.
        world.fs.locked.clear();
        world.fs.readOnly.clear();
        world.fs.files = before;
        // Only the locked and read-only cases can be retried. Restoring `before` gives the other
        // cases back a file that is still short, empty or missing.
        if (c.setup == kLocked || c.setup == kReadOnly) {
            window.Click(kCmd1);
            EXPECT_EQ(world.SettingsLine(13), "MP3Player = WinAmp") << c.name;
            EXPECT_FALSE(window.open) << c.name;
        }
    }
}

TEST(MP3Play, ShowingTheOpenFinderAgainNeitherWarnsNorReadsTheRegistry) {
    FakeDialogsWorld world;
    FakeDialogState& window = OpenFinder(world);
    const auto reads = world.registryApi.opened.size();
    // Nine opens, one per button, even though buttons 6 and 8 read the same key.
    EXPECT_EQ(reads, 9u);
    const int shows = window.shows;
    world.shared.mp3Play->Show();
    EXPECT_EQ(world.boxes.shown.size(), 1u);
    EXPECT_EQ(world.registryApi.opened.size(), reads);
    EXPECT_EQ(world.dialogs.CountOf(mp3play::kWindow), 1);
    // The same dialog is shown again: no second warning, no new registry read, and its shows count
    // rises by one.
    EXPECT_EQ(window.shows, shows + 1);
}

TEST(MP3Play, ClosingWithoutSavingWritesNothingAndTheNextOpenLoadsAfresh) {
    FakeDialogsWorld world;
    InstallAllPlayers(world);
    const auto before = world.fs.files;
    OpenFinder(world).UserClose();
    EXPECT_EQ(world.fs.files, before);
    EXPECT_EQ(world.shared.OpenWindow, "mp3play");

    // With no keys left, a disabled first button proves that the second load read the registry
    // again.
    world.registryApi.keys.clear();  // a fresh load tests the registry again
    FakeDialogState& second = OpenFinder(world);
    EXPECT_EQ(world.dialogs.CountOf(mp3play::kWindow), 2);
    // Each load warns once, so the two loads give two boxes.
    EXPECT_EQ(world.boxes.shown.size(), 2u);
    EXPECT_FALSE(second.enabled[kCmd1]);
}

TEST(MP3Play, AnotherWindowOpenedDuringTheWarningClosesTheFinderForGood) {
    FakeDialogsWorld world;
    world.boxes.whileShown = [&](const FakeMessageBoxes::Shown& box) {
        if (box.title == "Warning") world.shared.credits->Show();
    };
    world.shared.mp3Play->Show();
    FakeDialogState& finder = *world.dialogs.Last(mp3play::kWindow);
    EXPECT_FALSE(finder.open);
    EXPECT_EQ(finder.shows, 0);
    EXPECT_TRUE(world.shared.credits->IsLoaded());
    EXPECT_EQ(world.shared.OpenWindow, "credits");
    // Opening another window during the warning ends the load before any registry read.
    EXPECT_TRUE(world.registryApi.opened.empty());
}
