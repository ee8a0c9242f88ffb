#include "platform/DialogLayout.h"

#include <algorithm>
#include <numeric>

namespace platform {

LayoutPoint ControlOrigin(const WindowGeometry& window, std::size_t control) {
    const ControlGeometry& c = window.controls[control];
    LayoutPoint origin{c.left, c.top};
    if (c.container != kNoContainer) {
        const ControlGeometry& frame = window.controls[static_cast<std::size_t>(c.container)];
        origin.x += frame.left;
        origin.y += frame.top;
    }
    return origin;
}

std::vector<std::size_t> CreationOrder(const WindowGeometry& window) {
    std::vector<std::size_t> order(window.controls.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return window.controls[a].tabIndex < window.controls[b].tabIndex;
    });
    return order;
}

LayoutPoint CentredOnScreen(int screenWidth, int screenHeight, int width, int height) {
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

}  // namespace platform
