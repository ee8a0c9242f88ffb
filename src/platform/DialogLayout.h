#pragma once
// Where a dialog and its controls go, and in which fonts: the rules the window
// layer follows when it creates them and when the window moves to a monitor
// of another DPI, kept here so that they are checked without a screen.
#include <cstddef>
#include <string_view>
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

struct PixelRect {
    int left, top, width, height;
    bool operator==(const PixelRect&) const = default;
};

// A dialog laid out at one DPI: its client area and each control's
// rectangle in the client area, in pixels, indexed as the geometry table.
struct DialogPixels {
    int clientWidth, clientHeight;
    std::vector<PixelRect> controls;
};

// The twips of the geometry table at `dpi` dots per inch: each corner and
// size converted on its own, as at 96 dpi (15 twips a pixel).
DialogPixels LayoutAt(const WindowGeometry& window, int dpi);

inline constexpr int kWeightNormal = 400;            // FW_NORMAL
inline constexpr int kWeightBold = 700;              // FW_BOLD
inline constexpr int kDefaultCharset = 1;            // DEFAULT_CHARSET
inline constexpr int kCentralEuropeanCharset = 238;  // EASTEUROPE_CHARSET

// A font as CreateFont takes it: face, height (negative: the character
// height without leading), weight and character set; always Swiss family.
struct FontSpec {
    std::string_view face;
    int height;
    int weight;
    int charset;
    bool operator==(const FontSpec&) const = default;
};

// The window's font is MS Sans Serif 8 pt at 96 dpi and below, where that
// bitmap face has its own drawn sizes; above 96 dpi the TrueType face of the
// same design, Microsoft Sans Serif, in the same points, which scales
// smoothly and keeps the widths that the twips layout gives. Arial is
// TrueType at every DPI.
FontSpec FontAt(FontKind kind, int dpi);

}  // namespace platform
