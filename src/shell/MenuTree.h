#pragma once
// The main window's menu tree: one table, in display order, that the menu,
// the language scan and the tests all read.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PopupMenu.h"

enum class MenuItem {
    mnuTray,
    mnuFce,
    mnuMP3Play,
    mnuOprog,
    mnuCredits,
    mnuInfo,
    mnuNastav,
    mnuOnStartup,
    mnuTraySep2,
    mnuRunDur,
    mnuTraySep1,
    mnuTrayClose,
};

enum class MenuKind { Root, SubMenu, Command, Separator };

struct MenuItemDefinition {
    MenuItem item;
    std::string_view name;
    std::string_view caption;
    int depth;  // 0 for mnuTray; its popup entries have depth 1 and 2
    MenuKind kind;
    bool enabled;
    bool checked;
};

inline constexpr std::array<MenuItemDefinition, 12> kMenuTree = {{
    {MenuItem::mnuTray, "mnuTray", "Popup", 0, MenuKind::Root, true, false},
    {MenuItem::mnuFce, "mnuFce", "Functions", 1, MenuKind::SubMenu, true, false},
    {MenuItem::mnuMP3Play, "mnuMP3Play", "Find MP3 player", 2, MenuKind::Command, true, false},
    {MenuItem::mnuOprog, "mnuOprog", "About", 1, MenuKind::SubMenu, true, false},
    {MenuItem::mnuCredits, "mnuCredits", "Credits", 2, MenuKind::Command, true, false},
    {MenuItem::mnuInfo, "mnuInfo", "Informations", 2, MenuKind::Command, true, false},
    {MenuItem::mnuNastav, "mnuNastav", "Settings", 1, MenuKind::SubMenu, true, false},
    {MenuItem::mnuOnStartup, "mnuOnStartup", "Launch on Startup", 2, MenuKind::Command, true, false},
    {MenuItem::mnuTraySep2, "mnuTraySep2", "-", 1, MenuKind::Separator, true, false},
    {MenuItem::mnuRunDur, "mnuRunDur", "Run WEX&dur", 1, MenuKind::Command, false, false},
    {MenuItem::mnuTraySep1, "mnuTraySep1", "-", 1, MenuKind::Separator, true, false},
    {MenuItem::mnuTrayClose, "mnuTrayClose", "&Close", 1, MenuKind::Command, true, false},
}};

constexpr const MenuItemDefinition& Definition(MenuItem item) { return kMenuTree[static_cast<std::size_t>(item)]; }

// The live state of the tree: captions, enabled states and check marks.
class Menu {
public:
    Menu();  // every item as the table defines it

    const std::string& Caption(MenuItem item) const { return At(item).caption; }
    void SetCaption(MenuItem item, std::string caption) { At(item).caption = std::move(caption); }
    bool Enabled(MenuItem item) const { return At(item).enabled; }
    void SetEnabled(MenuItem item, bool enabled) { At(item).enabled = enabled; }
    bool Checked(MenuItem item) const { return At(item).checked; }
    void SetChecked(MenuItem item, bool checked) { At(item).checked = checked; }

    // The entries below `root` as a popup, depths counted from the popup's
    // top level; each entry's command identifies its item (ItemOfCommand).
    std::vector<platform::PopupItem> PopupItems(MenuItem root) const;
    static int CommandOf(MenuItem item) { return static_cast<int>(item) + 1; }
    // False for 0 (nothing chosen) and for numbers that name no item.
    static bool ItemOfCommand(int command, MenuItem& item);

private:
    struct State {
        std::string caption;
        bool enabled = false;
        bool checked = false;
    };
    State& At(MenuItem item) { return states_[static_cast<std::size_t>(item)]; }
    const State& At(MenuItem item) const { return states_[static_cast<std::size_t>(item)]; }
    std::array<State, kMenuTree.size()> states_;
};
