#include "ui/mouse_gesture.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

// Preview points of a drag at 2 pixels per millimetre; screen y grows down,
// preview y up, so "down" on the screen lowers y.
TEST(ClassifyTwoButtonDrag, FollowsTheDirectionOfTheDrag) {
    struct Case {
        const char* what;
        TPointD s, e;
        TwoButtonGesture expected;
    } const cases[] = {
        {"4 px right, 60 px down", {10, 10}, {12, -20}, TwoButtonGesture::Recentre},
        {"60 px right, 4 px up", {10, 10}, {40, 12}, TwoButtonGesture::Recentre},
        {"exactly 5 px right", {10, 10}, {12.5, -20}, TwoButtonGesture::Recentre},
        {"still", {10, 10}, {10, 10}, TwoButtonGesture::Recentre},
        {"right and down", {10, 10}, {13, 7}, TwoButtonGesture::ZoomIn},
        {"left and up", {10, 10}, {7, 13}, TwoButtonGesture::ZoomOut},
        {"right and up", {10, 10}, {13, 13}, TwoButtonGesture::Fit},
        {"left and down", {10, 10}, {7, 7}, TwoButtonGesture::Back},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyTwoButtonDrag(c.s, c.e, 2), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace tolva
