#pragma once

#include <cstdint>

namespace tolva {

// A rectangle of screen pixels for the window's "is the cursor over it" tests.
// As the host platform's hit tests do, it counts the pixel column just right
// of its right edge and the row just below its bottom edge as inside.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Contains(int x, int y) const {
        return left <= x && std::int64_t{x} <= std::int64_t{left} + width && top <= y &&
               std::int64_t{y} <= std::int64_t{top} + height;
    }
};

}  // namespace tolva
