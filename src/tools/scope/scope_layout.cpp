#include "tools/scope/scope_layout.h"

#include <algorithm>

namespace trell::scope {

ScopeLayout LayoutScope(double W, double H) {
    ScopeLayout l;
    l.panel.left = 0.01 * W;
    l.panel.top = 0.01 * H;
    const bool w1024 = W == 1024;
    l.panel.width = (w1024 ? 0.6 : 0.7) * W;
    l.panel.height = std::max(0.0, H - (w1024 ? 160 : 150) - l.panel.top);

    l.column.left = l.panel.left + l.panel.width + 2;
    l.column.top = 0.01 * H;
    if (w1024) {
        l.column.width = 0.132 * W;
        l.column.height = 0.63 * H;
    } else if (W == 800) {
        l.column.width = 0.17 * W;
        l.column.height = 0.8757 * H;
    } else if (W == 640) {
        l.column.width = 0.21 * W;
        l.column.height = 0.845 * H;
    } else {
        l.column.width = kDesignedColumnWidth;
        l.column.height = kDesignedColumnHeight;
    }

    l.plot = {0.1 * l.panel.width, 0.05 * l.panel.height, 0.8 * l.panel.width, 0.75 * l.panel.height};
    l.dataBar = {l.panel.left, l.panel.top + l.panel.height, l.panel.width, 80};
    l.shiftText = {0.77 * l.panel.width, 0.93 * l.panel.height, 0.07 * l.panel.width, 20};
    l.shiftLeft = {0.85 * l.panel.width, 0.94 * l.panel.height, 0.06 * l.panel.width, 20};
    l.shiftRight = {0.92 * l.panel.width, 0.94 * l.panel.height, 0.06 * l.panel.width, 20};
    return l;
}

}  // namespace trell::scope
