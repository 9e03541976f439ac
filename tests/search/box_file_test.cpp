#include "search/box_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tolva {
namespace {

// A crowd of small boxes with a few long ones across them, as short pieces
// among long lines: every box that holds a point is found, each once, and
// no other, wherever the point lies (inside, on an edge, outside all).
TEST(BoxFile, FindsExactlyTheBoxesThatHoldAPoint) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> place(0, 20), small(0, 0.3), unit(0, 1);
    std::vector<CarrierBox> boxes;
    for (int i = 0; i < 3000; ++i) {
        const double x = place(rng), y = place(rng);
        if (i % 100 == 0) {
            boxes.push_back({x - 15 * unit(rng), y - 0.1, x + 15 * unit(rng), y + 0.1});  // long and level
        } else if (i % 100 == 1) {
            boxes.push_back({x - 0.1, -5, x + 0.1, 25});  // long and upright
        } else {
            boxes.push_back({x, y, x + small(rng), y + small(rng)});
        }
    }
    BoxFile file;
    for (std::size_t i = 0; i < boxes.size(); ++i) file.Add(boxes[i], static_cast<std::uint32_t>(i));
    file.Sort();
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 2000; ++k) points.emplace_back(place(rng) * 1.2 - 2, place(rng) * 1.2 - 2);
    for (const CarrierBox& b : {boxes[0], boxes[1], boxes[2]}) {
        points.emplace_back(b.x1, b.y1);
        points.emplace_back(b.x2, b.y2);
    }
    for (const auto& [x, y] : points) {
        std::vector<std::uint32_t> found, expected;
        file.ForEachHolding(x, y, [&](std::uint32_t i) { found.push_back(i); });
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const CarrierBox& b = boxes[i];
            if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) expected.push_back(static_cast<std::uint32_t>(i));
        }
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "at (" << x << ", " << y << ")";
    }
}

}  // namespace
}  // namespace tolva
