#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "attr/gra_attribute.h"
#include "gfx/view_state.h"

namespace tolva {

// A 200 × 100 pixel preview of 0..100 × 0..50 at 2 pixels per millimetre,
// so world (x, y) is pixel (2x, 100 - 2y), with the display attributes as
// the window sets them; both are reset after each test.
class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        ResetViewState();
        ConfigureGraAtt();
        ViewPixW = 200;
        ViewPixH = 100;
        ViewScale = 2;
        ViewX2 = 100;
        ViewY2 = 50;
    }
    void TearDown() override {
        ResetViewState();
        ConfigureGraAtt();
    }

    static void SetWorkPts(std::vector<TGraph_Point> points) {
        WorkPts = std::move(points);
        WorkPtsN = static_cast<int>(WorkPts.size());
    }
};

}  // namespace tolva
