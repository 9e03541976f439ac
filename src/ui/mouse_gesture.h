#pragma once

#include "gfx/geometry.h"

namespace tolva {

// Bits of MouseBtnState: the buttons and modifier keys the presses reported
// since the last release. Only the three buttons decide anything.
enum MouseBtnBit : int {
    kBtnLeft = 1,
    kBtnRight = 2,
    kBtnMiddle = 4,
    kBtnDouble = 8,
    kBtnShift = 16,
    kBtnAlt = 32,
    kBtnCtrl = 64,
};

// What a drag with the left and right buttons held asks for.
enum class TwoButtonGesture {
    Recentre,  // moved at most 5 pixels in a direction: the press point becomes the centre
    ZoomIn,    // right and down: zoom to the rectangle
    ZoomOut,   // left and up: half the scale
    Fit,       // right and up: the whole drawing
    Back,      // left and down: back to the previous view
};

// The gesture of a drag from press point s to release point e, both in
// preview coordinates (y upwards), at the given scale.
TwoButtonGesture ClassifyTwoButtonDrag(TPointD s, TPointD e, double scale);

}  // namespace tolva
