/*
 * Checks where a window with a saved place opens when the monitors may have changed since. Each
 * row gives ReachablePlace a saved place, the work areas and a scale, and names the place
 * expected. A place stays as it is while enough of its title bar lies on a work area; otherwise it
 * moves into the nearest area, shrunk if it is too large.
 */
#include "ui/reachable_place.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace tolva {
namespace {

TEST(ReachablePlace, KeepsAPlaceWhoseTitleBarShowsElseOpensOnTheNearestWorkArea) {
    // Left, top, width and height. At scale 1 a bar needs 40 pixels across and 12 down: 728 + 12
    // just reaches 740, 729 does not.
    const std::vector<WindowPlace> one = {{0, 0, 1000, 740}};
    // A second monitor to the right of the first, lower and smaller.
    const std::vector<WindowPlace> two = {{0, 0, 1000, 740}, {1000, 100, 800, 600}};
    const struct {
        const char* what;
        std::vector<WindowPlace> areas;
        WindowPlace saved;
        // Enlarges the strip that must show: at 1.5 it is 60 by 18 pixels, so -661 + 720 = 59 is
        // too little.
        double scale;
        WindowPlace placed;
    } cases[] = {
        {"inside", one, {50, 50, 480, 480}, 1, {50, 50, 480, 480}},
        {"monitor gone", one, {5000, 4000, 480, 480}, 1, {520, 260, 480, 480}},
        {"larger than the work area", one, {5000, 4000, 1200, 900}, 1, {0, 0, 1000, 740}},
        {"40 pixels of the bar at the left", one, {-440, 50, 480, 480}, 1, {-440, 50, 480, 480}},
        {"39 pixels at the left", one, {-441, 50, 480, 480}, 1, {0, 50, 480, 480}},
        {"39 pixels at the right", one, {961, 50, 480, 480}, 1, {520, 50, 480, 480}},
        {"half the bar above the top", one, {50, -12, 480, 480}, 1, {50, -12, 480, 480}},
        {"more than half above the top", one, {50, -13, 480, 480}, 1, {50, 0, 480, 480}},
        {"half the bar at the bottom", one, {50, 728, 480, 480}, 1, {50, 728, 480, 480}},
        {"less than half at the bottom", one, {50, 729, 480, 480}, 1, {50, 260, 480, 480}},
        {"a narrow window whole", one, {10, 10, 30, 400}, 1, {10, 10, 30, 400}},
        {"larger grip and bar at 1.5", one, {-661, 50, 720, 720}, 1.5, {0, 20, 720, 720}},
        {"half of the larger bar above", one, {50, -18, 720, 720}, 1.5, {50, -18, 720, 720}},
        {"on the second monitor", two, {1200, 150, 480, 480}, 1, {1200, 150, 480, 480}},
        {"beyond the second", two, {3000, 200, 480, 480}, 1, {1320, 200, 480, 480}},
        {"in the hole below the second", two, {1100, 720, 480, 480}, 1, {1100, 220, 480, 480}},
        {"no monitors known", {}, {5000, 4000, 480, 480}, 1, {5000, 4000, 480, 480}},
        {"an empty work area only", {{0, 0, 0, 740}}, {5000, 4000, 480, 480}, 1, {5000, 4000, 480, 480}},
        {"extreme values", one, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, 1, {0, 0, 1000, 740}},
    };
    for (const auto& c : cases) {
        // Does not stop at a failure, so one run reports all failing rows by name.
        EXPECT_EQ(ReachablePlace(c.saved, c.areas, c.scale), c.placed) << c.what;
    }
}

}  // namespace
}  // namespace tolva
