#pragma once

#include <gtest/gtest.h>

#include "attr/gra_attribute.h"
#include "gfx/view_state.h"

namespace tolva {

// A 400 × 400 preview of -20..20 × -20..20 at 10 pixels per millimetre, so
// world (x, y) is pixel (200 + 10x, 200 - 10y), exact for tenths; view state
// and display attributes are reset after each test.
class CentredViewTest : public testing::Test {
protected:
    void SetUp() override {
        ResetViewState();
        ConfigureGraAtt();
        ViewPixW = ViewPixH = 400;
        ViewScale = 10;
        ViewX1 = ViewY1 = -20;
        ViewX2 = ViewY2 = 20;
    }
    void TearDown() override {
        ResetViewState();
        ConfigureGraAtt();
    }
};

}  // namespace tolva
