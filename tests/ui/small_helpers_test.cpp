/*
 * Tests the hit test of a rectangle, the adding up of wheel deltas and the limit on how often
 * something may happen, each on its own with plain numbers.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ui/interval_gate.h"
#include "ui/screen_rect.h"
#include "ui/wheel_notches.h"

namespace tolva {
namespace {

TEST(EdgeRect, CountsTheColumnRightAndTheRowBelowAsInside) {
    const EdgeRect r{10, 20, 100, 50};
    struct Case {
        int x, y;
        bool inside;
    } const cases[] = {
        {10, 20, true}, {110, 70, true}, {110, 20, true},  {10, 70, true},
        {9, 20, false}, {10, 19, false}, {111, 40, false}, {50, 71, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

// A notch is 120 and the remainder is kept: 60 + 59 + 1 makes one, and -100 - 140 = -240 makes two
// backwards.
TEST(WheelNotches, AddsFineDeltasUpToWholeNotches) {
    WheelNotches w;
    EXPECT_EQ(w.Add(120), 1);
    EXPECT_EQ(w.Add(-360), -3);
    EXPECT_EQ(w.Add(60), 0);
    EXPECT_EQ(w.Add(59), 0);
    EXPECT_EQ(w.Add(1), 1);
    EXPECT_EQ(w.Add(-100), 0);
    EXPECT_EQ(w.Add(-140), -2);
}

TEST(IntervalGate, OpensOncePerInterval) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    IntervalGate gate(milliseconds(40), [&] { return now; });
    EXPECT_TRUE(gate.Due());
    now += milliseconds(39);
    EXPECT_FALSE(gate.Due());
    now += milliseconds(1);
    EXPECT_TRUE(gate.Due());
    now += milliseconds(30);
    // Passed() restarts the interval at 70 ms without asking. At 100 only 30 have gone by,
    // although 60 have since the last Due() that held; at 110 it opens.
    gate.Passed();
    now += milliseconds(30);
    EXPECT_FALSE(gate.Due());
    now += milliseconds(10);
    EXPECT_TRUE(gate.Due());
}

}  // namespace
}  // namespace tolva
