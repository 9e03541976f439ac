#pragma once

namespace tolva {

// A rectangle on the screen: for the window, left, top and the outer size,
// frame included, as the settings file keeps them.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

}  // namespace tolva
