/*
 * Hands out a panel's area by shrinking one free rectangle, held as four edges, each time a docked
 * child takes its strip. In a 100 × 80 panel a top child of 20 gets {0, 0, 100, 20}, a left one of
 * 30 then {0, 20, 30, 60}, and the filling child {30, 20, 70, 60}.
 */
#include "ui/dock_layout.h"

#include <algorithm>

namespace tolva {

std::vector<DockRect> DockRects(int width, int height, std::span<const DockItem> items) {
    std::vector<DockRect> rects(items.size());
    int left = 0;
    int top = 0;
    int right = width;
    int bottom = height;
    // Sides in the platform's order; children of one side in the order given.
    for (const Dock side : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Fill}) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].dock != side) {
                continue;
            }
            const int extent = std::max(items[i].extent, 0);
            // Large extents can make the edges cross: tops of 40 and 30 in a height of 50 move top
            // to 70, and h becomes 0.
            const int w = std::max(right - left, 0);
            const int h = std::max(bottom - top, 0);
            switch (side) {
                case Dock::Top:
                    rects[i] = {left, top, w, extent};
                    top += extent;
                    break;
                case Dock::Bottom:
                    rects[i] = {left, bottom - extent, w, extent};
                    bottom -= extent;
                    break;
                case Dock::Left:
                    rects[i] = {left, top, extent, h};
                    left += extent;
                    break;
                case Dock::Right:
                    rects[i] = {right - extent, top, extent, h};
                    right -= extent;
                    break;
                // Filling moves no edge, so several filling children get the same rectangle.
                case Dock::Fill: rects[i] = {left, top, w, h}; break;
            }
        }
    }
    return rects;
}

}  // namespace tolva
