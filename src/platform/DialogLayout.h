#pragma once
// Where a dialog and its controls go: the rules the window layer follows when
// it creates them, kept here so that they are checked without a screen.
#include <cstddef>
#include <vector>

#include "platform/Dialogs.h"

namespace platform {

struct LayoutPoint {
    int x, y;
};

// A control's top-left corner in its window's client area, in twips: a
// control inside a frame is placed from the frame's corner.
LayoutPoint ControlOrigin(const WindowGeometry& window, std::size_t control);

// The order in which the controls are created, which is the Tab key's order:
// by tab index, controls without a tab stop first, table order among equals.
std::vector<std::size_t> CreationOrder(const WindowGeometry& window);

// The top-left corner that centres a window of `width` x `height` pixels on a
// screen of `screenWidth` x `screenHeight`; negative when the window is larger.
LayoutPoint CentredOnScreen(int screenWidth, int screenHeight, int width, int height);

}  // namespace platform
