/*
 * Turns a flat list of popup items, each carrying a depth, into a user32 menu tree, then shows it
 * with TrackPopupMenuEx and returns the chosen command. A fresh menu is built for each TrackPopup
 * and destroyed when it returns. BringToForeground, PointerPosition and PostNull each wrap a
 * single user32 call.
 */
#include "platform/win32/Win32PopupMenu.h"

#include <windows.h>

#include <vector>

#include "platform/win32/ScopedWin.h"

namespace {

HWND Hwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }

UINT StateFlags(const platform::PopupItem& item) {
    return (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED);
}

}  // namespace

HMENU BuildPopupMenu(std::span<const platform::PopupItem> items) {
    HMENU root = CreatePopupMenu();
    std::vector<HMENU> open{root};  // open[d]: the menu that takes items of depth d
    for (const auto& item : items) {
        // Trimming to depth+1 closes deeper sub-menus but never grows the stack, so an over-deep
        // item lands in the deepest open menu. Example: SubMenu A at depth 0 gives [root, A];
        // Command B at depth 1 goes into A; Command C at depth 0 trims back to [root] and goes
        // into root.
        open.resize(std::min<std::size_t>(open.size(), static_cast<std::size_t>(item.depth) + 1));
        HMENU parent = open.back();
        switch (item.kind) {
        case platform::PopupKind::Separator: AppendMenuA(parent, MF_SEPARATOR, 0, nullptr); break;
        case platform::PopupKind::SubMenu: {
            HMENU sub = CreatePopupMenu();
            // With MF_POPUP, the id argument carries the sub-menu's handle rather than a command.
            AppendMenuA(parent, MF_POPUP | StateFlags(item), reinterpret_cast<UINT_PTR>(sub), item.caption.c_str());
            open.push_back(sub);
            break;
        }
        case platform::PopupKind::Command:
            AppendMenuA(parent, MF_STRING | StateFlags(item), static_cast<UINT_PTR>(item.command),
                        item.caption.c_str());
            break;
        }
    }
    return root;
}

void Win32PopupMenus::BringToForeground(platform::WindowHandle window) { SetForegroundWindow(Hwnd(window)); }

platform::ScreenPoint Win32PopupMenus::PointerPosition() {
    POINT pointer{};
    GetCursorPos(&pointer);
    return {pointer.x, pointer.y};
}

int Win32PopupMenus::TrackPopup(platform::WindowHandle owner, std::span<const platform::PopupItem> items,
                                const platform::PopupPlace& place) {
    const ScopedMenu menu(BuildPopupMenu(items));  // destroyed with its sub-menus
    // With TPM_RETURNCMD the call returns the chosen item's command id, or 0 when dismissed,
    // instead of posting WM_COMMAND.
    UINT flags = TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD;
    TPMPARAMS clear{};
    clear.cbSize = sizeof clear;
    if (place.keepClear) {
        // TPM_VERTICAL makes the system try the vertical placement first when it has to avoid the
        // excluded rectangle.
        flags |= TPM_VERTICAL;
        clear.rcExclude = {place.keepClear->left, place.keepClear->top, place.keepClear->right,
                           place.keepClear->bottom};
    }
    return static_cast<int>(
        TrackPopupMenuEx(menu.Get(), flags, place.at.x, place.at.y, Hwnd(owner), place.keepClear ? &clear : nullptr));
}

void Win32PopupMenus::PostNull(platform::WindowHandle window) { PostMessageA(Hwnd(window), WM_NULL, 0, 0); }
