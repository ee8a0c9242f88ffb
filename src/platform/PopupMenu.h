#pragma once
// A popup menu shown at a point of the screen and tracked until the user
// chooses an item or dismisses it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Tray.h"

namespace platform {

enum class PopupKind { Command, SubMenu, Separator };

// One entry of a popup, in display order. An entry of depth d + 1 that follows
// a sub-menu of depth d belongs to that sub-menu; the top level is depth 0.
struct PopupItem {
    int depth;
    PopupKind kind;
    std::string caption;  // "&" marks the access key
    bool enabled;
    bool checked;
    int command;  // what TrackPopup gives back when this item is chosen; > 0
};

// Where a popup opens: its left edge at `at`, and, when given, placed so
// that it leaves `keepClear` uncovered (a flip above or below it first).
struct PopupPlace {
    ScreenPoint at;
    std::optional<ScreenRect> keepClear;
    bool operator==(const PopupPlace&) const = default;
};

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    // SetForegroundWindow: without it the popup stays open when the user
    // clicks elsewhere.
    virtual void BringToForeground(WindowHandle window) = 0;
    // The mouse pointer's position (GetCursorPos).
    virtual ScreenPoint PointerPosition() = 0;
    // Shows the popup at `place`, items chosen with the left button; gives
    // back the chosen command, or 0 when the menu was dismissed.
    virtual int TrackPopup(WindowHandle owner, std::span<const PopupItem> items, const PopupPlace& place) = 0;
    // PostMessage(WM_NULL), so that the menu's modal loop ends cleanly.
    virtual void PostNull(WindowHandle window) = 0;
};

}  // namespace platform
