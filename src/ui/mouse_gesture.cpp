#include "ui/mouse_gesture.h"

#include <cmath>

namespace tolva {

TwoButtonGesture ClassifyTwoButtonDrag(TPointD s, TPointD e, double scale) {
    // A band this small is a click with both buttons, not a rectangle.
    const double still = 5 / scale;
    if (std::fabs(e.x - s.x) <= still || std::fabs(e.y - s.y) <= still) {
        return TwoButtonGesture::Recentre;
    }
    if (s.x < e.x && s.y > e.y) {
        return TwoButtonGesture::ZoomIn;
    }
    if (s.x > e.x && s.y < e.y) {
        return TwoButtonGesture::ZoomOut;
    }
    if (s.x < e.x && s.y < e.y) {
        return TwoButtonGesture::Fit;
    }
    return TwoButtonGesture::Back;
}

}  // namespace tolva
