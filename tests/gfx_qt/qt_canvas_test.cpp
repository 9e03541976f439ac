/*
 * Pins down, pixel by pixel, what the canvas draws for lines, rectangles, polygons, hatches, XOR
 * drawing and bitmaps. A test makes a small image, lets a QtCanvas draw straight into it, and
 * compares the changed pixels with a list worked out by hand. The lists are compared in order, row
 * by row from the top, so points written in path order go through RowOrder first. Settings stay on
 * the canvas until changed; a new one starts with a solid black pen one pixel wide and a solid
 * brush.
 */
#include "gfx/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx_qt/image_pixels.h"

namespace tolva {
namespace {

struct LineCase {
    TPoint from, to;
    // May be listed in any order, as the test sorts them.
    std::vector<TPoint> pixels;
};

// A line keeps its first pixel and leaves out its last, so joined lines draw a shared point once;
// under XOR a second drawing would erase it. In the steep case the column grows by a third per
// row: 10, 10.33, 10.67, 11, 11.33, 11.67 round to 10, 10, 11, 11, 11, 12. From (10, 10) to (12,
// 11) the middle point has y = 10.5, which rounds down to 10.
TEST(QtCanvasLineTest, LineToLeavesOutItsEndPixelInEveryDirection) {
    const LineCase cases[] = {
        {{10, 10}, {14, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {{10, 10}, {6, 10}, {{7, 10}, {8, 10}, {9, 10}, {10, 10}}},
        {{10, 10}, {10, 14}, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
        {{10, 10}, {10, 6}, {{10, 7}, {10, 8}, {10, 9}, {10, 10}}},
        {{10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
        {{10, 10}, {7, 7}, {{8, 8}, {9, 9}, {10, 10}}},
        {{10, 10}, {13, 7}, {{12, 8}, {11, 9}, {10, 10}}},
        // Steep: one pixel per row, the column rounded.
        {{10, 10}, {12, 16}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}, {12, 15}}},
        // Halves round to the smaller coordinate, whichever way the line runs.
        {{10, 10}, {12, 11}, {{10, 10}, {11, 10}}},
        {{10, 10}, {8, 11}, {{9, 10}, {10, 10}}},
        {{10, 10}, {12, 9}, {{11, 9}, {10, 10}}},
        {{10, 10}, {8, 9}, {{9, 9}, {10, 10}}},
        {{10, 10}, {11, 12}, {{10, 10}, {10, 11}}},
        {{10, 10}, {9, 8}, {{9, 9}, {10, 10}}},
        {{10, 10}, {10, 10}, {}},
    };
    for (const LineCase& c : cases) {
        QImage image = FilledImage(20, 20);
        QtCanvas canvas(image);
        canvas.MoveTo(c.from.x, c.from.y);
        canvas.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(PixelsNot(image, kWhite), RowOrder(c.pixels))
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(QtCanvasLineTest, PolylineMeetsWithoutGapsAndLeavesOutTheLastPoint) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    const TPoint points[] = {{1, 1}, {4, 1}, {4, 4}};
    canvas.Polyline(points);
    // The corner (4, 1) is left out by the first segment and drawn as the start of the second, so
    // it appears once.
    EXPECT_EQ(PixelsNot(image, kWhite), RowOrder({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
}

TEST(QtCanvasLineTest, LinesWithEndsFarOutsideDrawTheirVisiblePart) {
    QImage image = FilledImage(20, 20);
    QtCanvas canvas(image);
    canvas.MoveTo(-kPixelLimit, 5);
    canvas.LineTo(kPixelLimit, 5);
    canvas.MoveTo(-kPixelLimit, -kPixelLimit);
    canvas.LineTo(kPixelLimit, kPixelLimit);
    std::vector<TPoint> expected = Block(0, 5, 19, 5);
    for (int i = 0; i < 20; ++i) {
        // The diagonal crosses the horizontal line at (5, 5), which the block already holds; a
        // second entry would make the lists differ.
        if (i != 5) {
            expected.push_back({i, i});
        }
    }
    EXPECT_EQ(PixelsNot(image, kWhite), RowOrder(expected));
}

TEST(QtCanvasLineTest, WidePenDrawsAroundTheLine) {
    QImage image = FilledImage(20, 20);
    QtCanvas canvas(image);
    canvas.SetPenWidth(3);
    canvas.MoveTo(2, 10);
    canvas.LineTo(17, 10);
    // The three rows must be solid between the ends. Near the ends the shape is left open, so the
    // check keeps one column away from each.
    for (int y = 9; y <= 11; ++y) {
        for (int x = 3; x <= 16; ++x) {
            EXPECT_EQ(PixelAt(image, x, y), kBlack) << x << "," << y;
        }
    }
    // Ink may spill one row above and below the three, but no further.
    for (const TPoint& p : PixelsNot(image, kWhite)) {
        EXPECT_TRUE(p.y >= 8 && p.y <= 12 && p.x >= 0 && p.x <= 19) << p.x << "," << p.y;
    }
}

// At width 3 the four broken styles give the same picture as a solid pen, so widening a dashed pen
// this way loses its pattern.
TEST(QtCanvasLineTest, WidePensDrawSolidWhateverTheirStyle) {
    QImage solid = FilledImage(30, 12);
    QtCanvas solidCanvas(solid);
    solidCanvas.SetPenWidth(3);
    const TPoint path[] = {{2, 2}, {27, 3}, {10, 9}};
    solidCanvas.Polyline(path);
    for (const PenStyle style : {PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot}) {
        QImage image = FilledImage(30, 12);
        QtCanvas canvas(image);
        canvas.SetPenWidth(3);
        canvas.SetPenStyle(style);
        canvas.Polyline(path);
        EXPECT_EQ(image, solid) << static_cast<int>(style);
    }
}

// The pattern is not restarted at a corner. Pixels 0 to 2 of the path are drawn, 3 to 5 are the
// gap (3, 1), (4, 1), (4, 2), 6 to 8 are drawn again as (4, 3) to (4, 5), and after another gap
// pixel 12 is (4, 9). A restart would have drawn (4, 1). The clear brush leaves the gaps
// untouched.
TEST(QtCanvasLineTest, StyledPenPatternRunsOnAlongAPolyline) {
    QImage image = FilledImage(10, 12);
    QtCanvas canvas(image);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const TPoint points[] = {{0, 1}, {4, 1}, {4, 10}};
    canvas.Polyline(points);
    // Three pixels on, three off, counted along the whole path.
    EXPECT_EQ(PixelsNot(image, kWhite), RowOrder({{0, 1}, {1, 1}, {2, 1}, {4, 3}, {4, 4}, {4, 5}, {4, 9}}));
}

// The path is the same as in the test above, but a solid brush paints the six gap pixels in its
// colour. Whoever wants see-through gaps must set a clear brush first.
TEST(QtCanvasLineTest, StyledPenGapsShowTheBrushWhileItIsSolid) {
    QImage image = FilledImage(10, 12);
    QtCanvas canvas(image);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.SetBrushColor(kRed);
    canvas.SetBrushStyle(BrushStyle::Solid);
    const TPoint points[] = {{0, 1}, {4, 1}, {4, 10}};
    canvas.Polyline(points);
    EXPECT_EQ(PixelsOf(image, kBlack), RowOrder({{0, 1}, {1, 1}, {2, 1}, {4, 3}, {4, 4}, {4, 5}, {4, 9}}));
    EXPECT_EQ(PixelsOf(image, kRed), RowOrder({{3, 1}, {4, 1}, {4, 2}, {4, 6}, {4, 7}, {4, 8}}));
}

TEST(QtCanvasLineTest, DashPatterns) {
    struct Case {
        PenStyle style;
        const char* row;  // 30 pixels of a line from x = 0
    };
    // The dash patterns repeat after 24 pixels, so a row shows one full period and the start of
    // the next. Dash is 18 on and 6 off; DashDot is 9 on, 6 off, 3 on, 6 off.
    const Case cases[] = {
        {PenStyle::Solid, "##############################"},      {PenStyle::Dash, "##################......######"},
        {PenStyle::Dot, "###...###...###...###...###..."},        {PenStyle::DashDot, "#########......###......######"},
        {PenStyle::DashDotDot, "#########...###...###...######"}, {PenStyle::Clear, ".............................."},
    };
    for (const Case& c : cases) {
        QImage image = FilledImage(30, 1);
        QtCanvas canvas(image);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenStyle(c.style);
        canvas.MoveTo(0, 0);
        // The end pixel is left out, so x = 30 fills the row exactly up to column 29.
        canvas.LineTo(30, 0);
        std::string row;
        for (int x = 0; x < 30; ++x) {
            row += PixelAt(image, x, 0) == kBlack ? '#' : '.';
        }
        EXPECT_EQ(row, c.row) << static_cast<int>(c.style);
    }
}

// The pixel rule of the host's platform: rectangle (x1, y1, x2, y2) covers
// columns x1..x2-1 and rows y1..y2-1.
TEST(QtCanvasRectangleTest, OutlineLeavesOutTheRightAndBottomEdges) {
    // The same rectangle given from different corners; the order of the coordinates must not
    // matter.
    const int corners[][4] = {{2, 2, 8, 6}, {8, 6, 2, 2}, {2, 6, 8, 2}};
    for (const auto& c : corners) {
        QImage image = FilledImage(12, 10);
        QtCanvas canvas(image);
        canvas.SetBrushColor(kRed);
        canvas.Rectangle(c[0], c[1], c[2], c[3]);
        std::vector<TPoint> ring;
        for (const TPoint& p : Block(2, 2, 7, 5)) {
            if (p.x == 2 || p.x == 7 || p.y == 2 || p.y == 5) {
                ring.push_back(p);
            }
        }
        EXPECT_EQ(PixelsOf(image, kBlack), ring) << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
        EXPECT_EQ(PixelsOf(image, kRed), Block(3, 3, 6, 4));
        // The area is 6 x 4 = 24 pixels: 16 in the black ring and 8 in the red inside.
        EXPECT_EQ(PixelsNot(image, kWhite).size(), 24u);
    }
}

// A side of length one leaves a single row or column: x from 2 to 3 is column 2 alone. A side of
// length zero draws nothing.
TEST(QtCanvasRectangleTest, ThinAndEmptyRectangles) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<TPoint> pixels;
    };
    const Case cases[] = {
        {2, 2, 3, 6, Block(2, 2, 2, 5)},
        {2, 2, 6, 3, Block(2, 2, 5, 2)},
        {2, 2, 2, 6, {}},
        {2, 2, 6, 2, {}},
        {2, 2, 3, 3, {}},  // the closed path round a single pixel has no length
    };
    for (const Case& c : cases) {
        QImage image = FilledImage(10, 10);
        QtCanvas canvas(image);
        canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(PixelsNot(image, kWhite), c.pixels) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }
}

// Without a pen the brush stops where the pen's right and bottom sides
// would have been: one pixel less each way.
TEST(QtCanvasRectangleTest, ClearPenLeavesTheOuterAreaToTheBrushButTheRightAndBottomSides) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    canvas.SetPenStyle(PenStyle::Clear);
    canvas.SetBrushColor(kRed);
    canvas.Rectangle(8, 6, 2, 2);
    // With a pen the shape would cover columns 2 to 7 and rows 2 to 5. The brush alone stops at
    // column 6 and row 4, which makes 5 x 3 = 15 pixels.
    EXPECT_EQ(PixelsNot(image, kWhite), Block(2, 2, 6, 4));
    EXPECT_EQ(PixelsOf(image, kRed).size(), 15u);
}

TEST(QtCanvasRectangleTest, HollowBrushLeavesTheInside) {
    QImage image = FilledImage(10, 10, kRed);
    QtCanvas canvas(image);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Rectangle(2, 2, 8, 6);
    // Both counts are the 16 pixels of the ring, so nothing but the outline has changed.
    EXPECT_EQ(PixelsOf(image, kBlack).size(), 16u);
    EXPECT_EQ(PixelsNot(image, kRed).size(), 16u);
}

TEST(QtCanvasBrushTest, HatchesDrawOnlyTheirLinesInTheBrushColour) {
    struct Case {
        BrushStyle style;
        int dx, dy;  // a hatch pixel's neighbour along its line
    };
    const Case cases[] = {
        {BrushStyle::Horizontal, 1, 0},
        {BrushStyle::Vertical, 0, 1},
        {BrushStyle::FDiagonal, 1, 1},   // falls from left to right
        {BrushStyle::BDiagonal, 1, -1},  // rises from left to right
    };
    for (const Case& c : cases) {
        QImage image = FilledImage(16, 16);
        QtCanvas canvas(image);
        canvas.SetPenStyle(PenStyle::Clear);
        canvas.SetBrushColor(kRed);
        canvas.SetBrushStyle(c.style);
        // Without a pen the brush ends one pixel earlier on the right and at the bottom, so 17 is
        // needed to cover all 16 columns and rows.
        canvas.Rectangle(0, 0, 17, 17);
        const std::vector<TPoint> hatch = PixelsOf(image, kRed);
        EXPECT_GE(hatch.size(), 16u) << static_cast<int>(c.style);
        // Red and white together make up the whole image: the gaps keep the background and no
        // blended colour appears.
        EXPECT_EQ(hatch.size() + PixelsOf(image, kWhite).size(), 256u) << static_cast<int>(c.style);
        // Each hatch pixel must have its neighbour along the line, which also shows that the lines
        // run on without breaks; neighbours outside the image are skipped.
        for (const TPoint& p : hatch) {
            const int x = p.x + c.dx;
            const int y = p.y + c.dy;
            if (x >= 0 && x < 16 && y >= 0 && y < 16) {
                EXPECT_EQ(PixelAt(image, x, y), kRed) << static_cast<int>(c.style) << " at " << x << "," << y;
            }
        }
    }
}

TEST(QtCanvasPolygonTest, OutlinedWithThePenClosedAndFilledWithTheBrush) {
    QImage image = FilledImage(16, 16);
    QtCanvas canvas(image);
    canvas.SetBrushColor(kRed);
    const TPoint points[] = {{2, 2}, {12, 2}, {2, 12}};
    canvas.Polygon(points);
    // The list includes (2, 7) and (2, 3) on the edge back to the first point, which the polygon
    // closes by itself. Points on the slanted edge have x + y = 14, so (5, 5) is inside and (9, 9)
    // outside.
    for (const TPoint p : {TPoint{2, 2}, {11, 2}, {12, 2}, {7, 7}, {3, 11}, {2, 12}, {2, 7}, {2, 3}}) {
        EXPECT_EQ(PixelAt(image, p.x, p.y), kBlack) << p.x << "," << p.y;
    }
    EXPECT_EQ(PixelAt(image, 5, 5), kRed);
    EXPECT_EQ(PixelAt(image, 9, 9), kWhite);
    EXPECT_EQ(PixelAt(image, 1, 1), kWhite);
}

TEST(QtCanvasPolygonTest, FarVerticesStillFillTheVisiblePart) {
    QImage image = FilledImage(20, 20);
    QtCanvas canvas(image);
    canvas.SetPenStyle(PenStyle::Clear);
    canvas.SetBrushColor(kRed);
    // The two short sides run along column -1 and row -1, just out of sight, and the slanted side
    // is far away. All 20 x 20 pixels are therefore inside.
    const TPoint points[] = {{-1, -1}, {kPixelLimit, -1}, {-1, kPixelLimit}};
    canvas.Polygon(points);
    EXPECT_EQ(PixelsOf(image, kRed).size(), 400u);
}

TEST(QtCanvasXorTest, AquaOverWhiteShowsRed) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    canvas.SetPenMode(PenMode::Xor);
    canvas.SetPenColor(kAqua);
    canvas.MoveTo(1, 1);
    canvas.LineTo(8, 1);
    // LineTo stopped at column 7, so this adds the last pixel. Had the line drawn it already, the
    // second XOR would have turned it white again.
    canvas.SetPixel(8, 1, kAqua);
    EXPECT_EQ(PixelsOf(image, kRed), Block(1, 1, 8, 1));
}

TEST(QtCanvasXorTest, DrawingTwiceRestoresThePicture) {
    QImage image = FilledImage(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // A picture of varying colours shows whether each pixel gets its own value back; the
            // products stay at 230 or less, within one colour byte.
            image.setPixel(x, y, qRgb(x * 10, y * 10, (x + y) * 5));
        }
    }
    const QImage before = image.copy();
    QtCanvas canvas(image);
    canvas.SetPenMode(PenMode::Xor);
    canvas.SetPenColor(kAqua);
    canvas.SetBrushColor(0x00FF00);
    // Sets width, pen style and brush style again before using them, so that both runs draw the
    // same pixels whatever the first one left behind.
    const auto draw = [&canvas] {
        canvas.SetPenWidth(1);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.Rectangle(2, 2, 20, 15);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenWidth(3);
        canvas.Rectangle(4, 4, 22, 22);
        canvas.MoveTo(1, 20);
        canvas.LineTo(20, 1);
        canvas.SetPixel(20, 1, kAqua);
    };
    draw();
    // Guards against a draw that changes nothing, which would pass the next comparison too.
    EXPECT_NE(image, before);
    draw();
    EXPECT_EQ(image, before);
}

TEST(QtCanvasPixelTest, SetPixelOutsideTheImageIsIgnored) {
    QImage image = FilledImage(4, 4);
    QtCanvas canvas(image);
    // The first four points lie just past one side each, since valid coordinates are 0 to 3.
    for (const TPoint p : {TPoint{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {kPixelLimit, kPixelLimit}}) {
        canvas.SetPixel(p.x, p.y, kRed);
    }
    canvas.SetPixel(3, 3, kRed);
    EXPECT_EQ(PixelsNot(image, kWhite), (std::vector<TPoint>{{3, 3}}));
}

TEST(QtCanvasBitmapTest, CopyAndDrawBackAtAnOffset) {
    QImage source = FilledImage(6, 5);
    QtCanvas from(source);
    from.SetPixel(1, 2, kRed);
    from.SetPixel(5, 4, kAqua);
    const Bitmap bmp = from.CopyPixels();
    ASSERT_EQ(bmp.width, 6);
    ASSERT_EQ(bmp.height, 5);
    // Pixels are stored row by row from the top, so (x, y) is at y * width + x.
    EXPECT_EQ(bmp.pixels[2 * 6 + 1], kRed);
    EXPECT_EQ(bmp.pixels[4 * 6 + 5], kAqua);

    QImage target = FilledImage(8, 8, kBlack);
    QtCanvas to(target);
    to.SetPenMode(PenMode::Xor);  // bitmaps are copied whatever the pen mode
    to.DrawBitmap(3, 4, bmp);
    EXPECT_EQ(PixelAt(target, 4, 6), kRed);
    // At offset (3, 4) only columns 3 to 7 and rows 4 to 7 of the target are hit, 5 x 4 = 20
    // pixels. One of them is red; the aqua pixel would land at (8, 8) and is cut off.
    EXPECT_EQ(PixelsOf(target, kBlack).size(), 64u - 5u * 4u);
    EXPECT_EQ(PixelsOf(target, kWhite).size(), 5u * 4u - 1u);

    to.DrawBitmap(-1, -2, bmp);
    // With a negative offset the left column and the top two rows are cut off, and source pixel
    // (1, 2) lands in the corner.
    EXPECT_EQ(PixelAt(target, 0, 0), kRed);
}

TEST(QtCanvasBitmapTest, ABitmapShortOfPixelsIsNotDrawn) {
    QImage image = FilledImage(4, 4);
    QtCanvas canvas(image);
    // A 4 x 4 bitmap needs 16 pixels. With 15 the whole bitmap is refused, including the rows that
    // are complete.
    canvas.DrawBitmap(0, 0, Bitmap{4, 4, std::vector<std::uint32_t>(15, kRed)});
    EXPECT_EQ(PixelsOf(image, kWhite).size(), 16u);
}

}  // namespace
}  // namespace tolva
