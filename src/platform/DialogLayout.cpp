/*
 * Turns a window's twip geometry table into pixel rectangles, a creation order and fonts for a
 * given DPI. LayoutAt places each control through ControlOrigin, so a frame's offset is added in
 * twips before the conversion to pixels.
 */
#include "platform/DialogLayout.h"

namespace platform {

LayoutPoint ControlOrigin(const WindowGeometry& window, std::size_t control) {
    const ControlGeometry& c = window.controls[control];
    LayoutPoint origin{c.left, c.top};
    if (c.container != kNoContainer) {
        // Only the direct frame's corner is added, and the frame's own container is not followed.
        const ControlGeometry& frame = window.controls[static_cast<std::size_t>(c.container)];
        origin.x += frame.left;
        origin.y += frame.top;
    }
    return origin;
}

std::vector<std::size_t> CreationOrder(const WindowGeometry& window) {
    // An insertion sort: stable, as equal tab indexes keep the table's order,
    // and for a window's few controls as quick as any, without the library's
    // merge sort in the program.
    std::vector<std::size_t> order(window.controls.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t at = i;
        // Entries are shifted right only while their tab index is strictly greater, so equal
        // indexes keep table order. Tab indexes 2, 0, 2 give the order 1, 0, 2.
        for (; at > 0 && window.controls[order[at - 1]].tabIndex > window.controls[i].tabIndex; --at)
            order[at] = order[at - 1];
        order[at] = i;
    }
    return order;
}

LayoutPoint CentredOnScreen(int screenWidth, int screenHeight, int width, int height) {
    // For example, (1024 - 300) / 2 is 362. An odd difference drops its half pixel, and the
    // division truncates toward zero when the result is negative.
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

DialogPixels LayoutAt(const WindowGeometry& window, int dpi) {
    const auto pixels = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
    DialogPixels layout{pixels(window.clientWidth), pixels(window.clientHeight), {}};
    layout.controls.reserve(window.controls.size());
    for (std::size_t i = 0; i < window.controls.size(); ++i) {
        const ControlGeometry& control = window.controls[i];
        const LayoutPoint origin = ControlOrigin(window, i);
        layout.controls.push_back({pixels(origin.x), pixels(origin.y), pixels(control.width), pixels(control.height)});
    }
    return layout;
}

FontSpec FontAt(FontKind kind, int dpi) {
    switch (kind) {
    case FontKind::Arial:
    case FontKind::ArialBold:
        // Both Arial kinds share one height and charset, and only the weight tells bold apart.
        return {"Arial", FontHeight(825, dpi), kind == FontKind::ArialBold ? kWeightBold : kWeightNormal,
                kCentralEuropeanCharset};
    // Default leaves the switch for the shared return below, as any value outside the listed
    // enumerators would.
    case FontKind::Default: break;
    }
    // The face changes only strictly above kDefaultDpi, so at exactly that DPI the bitmap face is
    // kept.
    return {dpi > kDefaultDpi ? "Microsoft Sans Serif" : "MS Sans Serif", FontHeight(800, dpi), kWeightNormal,
            kDefaultCharset};
}

}  // namespace platform
