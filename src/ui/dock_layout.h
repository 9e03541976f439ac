#pragma once

#include <span>
#include <vector>

namespace tolva {

// Where a docked child of a panel sits.
enum class Dock { Top, Bottom, Left, Right, Fill };

struct DockItem {
    Dock dock = Dock::Fill;
    int extent = 0;  // height (top, bottom) or width (left, right); not used by Fill
};

// A child's place in its panel, in pixels from the panel's top-left corner.
struct DockRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const DockRect&, const DockRect&) = default;
};

// Places the children of a width × height panel as the host platform's forms
// do: top children stack down from the top edge, then bottom ones up from the
// bottom, then left and right ones inwards, each with its own extent, and a
// filling child takes what is left. Children of one side keep the order
// given. Sizes are pixels and do not follow the screen's text size; what does
// not fit is cut off (no size below 0) rather than enlarging the panel. A
// negative extent counts as 0. The result has one rectangle per item, in the
// order of items.
std::vector<DockRect> DockRects(int width, int height, std::span<const DockItem> items);

}  // namespace tolva
