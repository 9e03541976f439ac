#pragma once

#include <span>

#include "ui/window_place.h"

namespace tolva {

// Where the window opens, in screen pixels. A saved place is taken as it is
// while the user can still take hold of the window's title bar on one of
// the monitors' work areas (workAreas, screen pixels). A place saved on a
// monitor that is gone no longer is: then the window opens on the work area
// nearest to the saved place, as near to it as it fits, with the saved size
// where that fits and shrunk to the work area where not. scale is the
// screen's DPI / 96, by which the title bar and the grip the user needs
// grow. Without any work area the saved place is kept.
WindowPlace ReachablePlace(const WindowPlace& saved, std::span<const WindowPlace> workAreas, double scale = 1);

}  // namespace tolva
