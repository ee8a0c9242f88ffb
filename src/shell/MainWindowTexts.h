#pragma once
// The main window's texts that a language pack replaces: nine menu captions,
// whose built-in texts are kMenuTree's, and the three MessageTexts, whose
// built-in texts are below. Each text is held once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FunctionRef.h"
#include "platform/FileSystem.h"
#include "settings/SectionScan.h"
#include "shell/MenuTree.h"

inline constexpr std::array<std::string_view, 3> kDefaultMessageTexts = {
    "It is recomend to have wexdur unload, before run this function!",  // the finder's warning
    "Warning",                                                          // its title
    "Notice",                                                           // title of notices
};

// A key of the language pack and the text it replaces: the caption of
// `item`, or MessageTexts[message] when `message` is not kCaption.
struct MainWindowKey {
    SectionKey key;
    MenuItem item;
    int message;
};
inline constexpr int kCaption = -1;

inline constexpr std::size_t kMainWindowKeyCount = 12;
inline constexpr std::array<MainWindowKey, kMainWindowKeyCount> kMainWindowKeys = {{
    {{"[Agent.Program]", "Menu11.Caption"}, MenuItem::mnuRunDur, kCaption},
    {{"[Agent.Program]", "Menu12.Caption"}, MenuItem::mnuTrayClose, kCaption},
    {{"[Agent.Program]", "Menu131.Caption"}, MenuItem::mnuOnStartup, kCaption},
    {{"[Agent.Program]", "Menu15.Caption"}, MenuItem::mnuFce, kCaption},
    {{"[Agent.Program]", "Menu151.Caption"}, MenuItem::mnuMP3Play, kCaption},
    {{"[Agent.Program]", "RunFunc.Text"}, MenuItem::mnuTray, 0},
    {{"[Main.Window]", "Menu11.Caption"}, MenuItem::mnuNastav, kCaption},
    {{"[Main.Window]", "Menu3.Caption"}, MenuItem::mnuOprog, kCaption},
    {{"[Main.Window]", "Menu31.Caption"}, MenuItem::mnuCredits, kCaption},
    {{"[Main.Window]", "Menu33.Caption"}, MenuItem::mnuInfo, kCaption},
    {{"[MsgBox.Titles]", "Warning.Title"}, MenuItem::mnuTray, 1},
    {{"[MsgBox.Titles]", "Notice.Title"}, MenuItem::mnuTray, 2},
}};

// The built-in text that the key's value replaces.
constexpr std::string_view BuiltInText(const MainWindowKey& row) {
    return row.message == kCaption ? Definition(row.item).caption
                                   : kDefaultMessageTexts[static_cast<std::size_t>(row.message)];
}

// Scans the language file once for every key of kMainWindowKeys; `found`
// gets the row index and the value of each matching line, in file order.
void ScanMainWindowTexts(platform::FileSystem& fs, const std::string& path,
                         FunctionRef<void(std::size_t, const std::string&)> found);
