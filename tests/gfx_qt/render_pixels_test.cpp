#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/preview_fixture.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/view_state.h"
#include "gfx_qt/image_pixels.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
    int left, top, right, bottom;
};

// The smallest box around the pixels that are not white.
Box InkBox(const QImage& image) {
    const std::vector<TPoint> ink = PixelsNot(image, kWhite);
    Box b{image.width(), image.height(), -1, -1};
    for (const TPoint& p : ink) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// The preview maps world (x, y) to pixel (2x, 100 - 2y).
class RenderPixelsTest : public PreviewTest {
protected:
    TJwwEntArc Arc(double sa, double ea, double he, double ka) const {
        TJwwEntArc e;
        e.att = Attr();
        e.cx = 50;
        e.cy = 25;
        e.cr = 20;
        e.sa = sa;
        e.ea = ea;
        e.he = he;
        e.ka = ka;
        return e;
    }

    QImage image = FilledImage(200, 100);
    QtCanvas C{image};
    TJGdata d;
};

TEST_F(RenderPixelsTest, SolidOfColourTenIsPureRedInsideAndOut) {
    GraAtt.SetAttrLayer(0, 2);  // its own colour wins over the grey layer
    d.GLDrawSolid3(C, false, -1, Triangle(10, 0x0000FF));
    const std::vector<TPoint> ink = PixelsNot(image, kWhite);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(PixelsOf(image, kRed).size(), ink.size());
    EXPECT_EQ(PixelAt(image, 50, 60), kRed);  // inside
    EXPECT_EQ(PixelAt(image, 20, 80), kRed);  // a corner
}

TEST_F(RenderPixelsTest, SolidOnAGreyLayerIsFilledGrey) {
    GraAtt.SetAttrLayer(0, 2);
    d.GLDrawSolid3(C, false, -1, Triangle(3));
    EXPECT_EQ(PixelAt(image, 50, 60), GraAtt.GetGrayColor());
    EXPECT_EQ(PixelsOf(image, GraAtt.GetGrayColor()).size(), PixelsNot(image, kWhite).size());
}

TEST_F(RenderPixelsTest, LayerInStateThreeLeavesTheBackground) {
    GraAtt.SetAttrLayer(0, 3);
    d.GLDrawSolid3(C, false, -1, Triangle(3));
    d.GLDrawArc(C, false, -1, Arc(0, 0, 1, 0));
    EXPECT_TRUE(PixelsNot(image, kWhite).empty());
}

TEST_F(RenderPixelsTest, TwoPointSolidIsAOnePixelLine) {
    TJwwEntSld2 e;
    e.att = Attr(3);
    e.x1 = 10;
    e.y1 = 10;
    e.x2 = 60;
    e.y2 = 10;
    d.GLDrawSolid2(C, false, -1, e);
    // A canvas polyline, which leaves out its end pixel as every path does.
    EXPECT_EQ(PixelsNot(image, kWhite), Block(20, 80, 119, 80));
}

TEST_F(RenderPixelsTest, WholeEllipseTurnedUpright) {
    d.GLDrawArc(C, false, -1, Arc(30, 30, 0.5, 90));
    // Long semi-axis 20 mm (40 pixels) upright, short one 10 mm across.
    const Box b = InkBox(image);
    EXPECT_EQ(b.left, 80);
    EXPECT_EQ(b.right, 120);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.bottom, 90);
}

TEST_F(RenderPixelsTest, ArcRunsCounterClockwiseFromItsStart) {
    d.GLDrawArc(C, false, -1, Arc(-30, 60, 1, 0));
    // From 330 to 60 degrees: right of the centre, from below it to above it.
    const Box b = InkBox(image);
    EXPECT_GE(b.left, 100 + 17);   // cos 60 × 40 = 20 pixels right of the centre, less rounding
    EXPECT_EQ(b.right, 140);       // through angle 0
    EXPECT_EQ(b.top, 50 - 35);     // sin 60 × 40
    EXPECT_EQ(b.bottom, 50 + 20);  // sin 30 × 40
}

TEST_F(RenderPixelsTest, RingSolidLeavesItsHoleOpen) {
    TJwwEntSldD e;
    e.att = Attr(3);
    e.cx = 50;
    e.cy = 25;
    e.cr = 20;
    e.he = 1;
    e.da = 2 * kPi;
    e.ri = 10;
    d.GLDrawSolidO(C, false, -1, e);
    const std::uint32_t pen3 = GraAtt.GetAttrColcol(3);
    EXPECT_EQ(PixelAt(image, 100, 50), kWhite);         // the centre
    EXPECT_EQ(PixelAt(image, 100 + 30, 50 - 1), pen3);  // in the band
    EXPECT_EQ(PixelAt(image, 100 + 45, 50), kWhite);    // beyond it
}

TEST_F(RenderPixelsTest, ImageIsAnOutlinedBoxHatchedUpwardsFromLeftToRight) {
    TJwwEntText e;
    e.att = Attr(3);
    e.st = u"^@BMpicture.bmp,30,20";
    e.x1 = 10;
    e.y1 = 5;
    d.GLDrawImage(C, false, -1, e);
    const std::uint32_t pen3 = GraAtt.GetAttrColcol(3);
    // Columns 20..79 and rows 50..89, right and bottom edges left out.
    EXPECT_EQ(InkBox(image).left, 20);
    EXPECT_EQ(InkBox(image).right, 79);
    EXPECT_EQ(InkBox(image).top, 50);
    EXPECT_EQ(InkBox(image).bottom, 89);
    EXPECT_EQ(PixelsOf(image, pen3).size(), PixelsNot(image, kWhite).size());
    int hatched = 0;
    for (int y = 52; y < 88; ++y) {
        for (int x = 22; x < 78; ++x) {
            if (PixelAt(image, x, y) != pen3) continue;
            ++hatched;
            EXPECT_EQ(PixelAt(image, x + 1, y - 1), pen3) << x << "," << y;
            EXPECT_EQ(PixelAt(image, x + 1, y), kWhite) << x << "," << y;
        }
    }
    EXPECT_GT(hatched, 36 * 56 / 16);
    EXPECT_LT(hatched, 36 * 56 / 2);
}

}  // namespace
}  // namespace tolva
