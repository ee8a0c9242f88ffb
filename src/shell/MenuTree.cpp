/*
 * Keeps each menu item's live caption, enabled state and check mark, seeded from kMenuTree. It
 * turns a sub-tree into popup entries whose commands map back to items. Both lookups rely on the
 * table listing items in enum order.
 */
#include "shell/MenuTree.h"

namespace {

constexpr bool TableInDeclarationOrder() {
    for (std::size_t i = 0; i < kMenuTree.size(); ++i)
        if (static_cast<std::size_t>(kMenuTree[i].item) != i) return false;
    return true;
}
static_assert(TableInDeclarationOrder(), "Definition() indexes the table by MenuItem");

platform::PopupKind PopupKindOf(MenuKind kind) {
    switch (kind) {
    case MenuKind::SubMenu: return platform::PopupKind::SubMenu;
    case MenuKind::Separator: return platform::PopupKind::Separator;
    default: return platform::PopupKind::Command;
    }
}

}  // namespace

Menu::Menu() {
    for (std::size_t i = 0; i < kMenuTree.size(); ++i) {
        states_[i].caption.assign(kMenuTree[i].caption);
        states_[i].enabled = kMenuTree[i].enabled;
        states_[i].checked = kMenuTree[i].checked;
    }
}

std::vector<platform::PopupItem> Menu::PopupItems(MenuItem root) const {
    std::vector<platform::PopupItem> items;
    const int rootDepth = Definition(root).depth;
    // The sub-tree is the run of deeper items right after the root.
    for (std::size_t i = static_cast<std::size_t>(root) + 1; i < kMenuTree.size() && kMenuTree[i].depth > rootDepth;
         ++i) {
        const State& state = states_[i];
        // Example: for root mnuFce (depth 1), mnuMP3Play (depth 2) becomes level 0. The loop then
        // stops at mnuOprog, which is back at depth 1.
        items.push_back({kMenuTree[i].depth - rootDepth - 1, PopupKindOf(kMenuTree[i].kind), state.caption,
                         state.enabled, state.checked, CommandOf(kMenuTree[i].item)});
    }
    return items;
}

bool Menu::ItemOfCommand(int command, MenuItem& item) {
    // Commands are index plus one, so 0 is left free for no choice.
    if (command < 1 || command > static_cast<int>(kMenuTree.size())) return false;
    item = static_cast<MenuItem>(command - 1);
    return true;
}
