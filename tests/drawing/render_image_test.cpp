/*
 * Draws texts that hold a picture reference, "^@BM" with a path, a width and a height, and checks
 * the rectangle drawn for the picture. Each test goes through one helper that builds the text
 * entity, draws it and returns the Rectangle calls. Pen and brush are read from the canvas
 * afterwards, which still holds what the last draw set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/preview_fixture.h"
#include "gfx/recording_canvas.h"

namespace tolva {
namespace {

using Calls = std::vector<std::string>;

// The preview maps world (x, y) to pixel (2x, 100 - 2y).
class RenderImageTest : public PreviewTest {
protected:
    // Clearing the calls first keeps an earlier box out of the result, so one test can call this
    // several times. The entity has pen 3 in layer group 0, the pen the colour test sets.
    Calls Boxes(const std::u16string& st, double x1 = 10, double y1 = 20, int layer = 0, int dcol = -1) {
        TJwwEntText e;
        e.att = Attr(3, 1, 0, layer);
        e.st = st;
        e.x1 = x1;
        e.y1 = y1;
        C.calls.clear();
        d.GLDrawImage(C, false, dcol, e);
        return C.CallsOf("Rectangle");
    }

    TJGdata d;
    RecordingCanvas C;
};

TEST_F(RenderImageTest, BoxFromTheStartPointByTheReferencesSize) {
    struct Case {
        const char* name;
        std::u16string st;
        Calls boxes;
    };
    // The start (10, 20) is pixel (20, 60). A size of 30 by 10 ends at world (40, 30), which is
    // pixel (80, 40).
    const Case cases[] = {
        {"width and height", u"^@BMplan.bmp,30,10", {"Rectangle(20,60,80,40)"}},
        {"the height is the width when left out", u"^@BMplan.bmp,20", {"Rectangle(20,60,60,20)"}},
        {"further numbers play no part", u"^@BMplan.bmp,30,10,1,2,3,4,5,6,7,8", {"Rectangle(20,60,80,40)"}},
        {"a negative height runs downwards", u"^@BMplan.bmp,30,-10", {"Rectangle(20,60,80,80)"}},
        {"bad numbers give an empty box", u"^@BMplan.bmp,x,y", {}},
        {"a reference without a comma is a text", u"^@BMplan.bmp", {}},
        {"a text is no reference", u"30,10", {}},
        {"the file need not exist", u"^@BM/nowhere/none.png,30,10", {"Rectangle(20,60,80,40)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Boxes(c.st), c.boxes) << c.name;
    }
}

TEST_F(RenderImageTest, StartPointIsScaledAndTheSizeIsNot) {
    d.LGrpScale[0] = 100;
    // 1000 / 100 and 500 / 100 give world (10, 5), pixel (20, 90). The size is added undivided, so
    // the far corner is (30, 15), pixel (60, 70).
    EXPECT_EQ(Boxes(u"^@BMa.jpg,20,10", 1000, 500), (Calls{"Rectangle(20,90,60,70)"}));
}

TEST_F(RenderImageTest, OutlinedAndHatchedInTheTextsColour) {
    GraAtt.SetAttrCol(3, 0x112233u);
    Boxes(u"^@BMa.jpg,20,10");
    EXPECT_EQ(C.penColor, 0x112233u);
    EXPECT_EQ(C.penStyle, PenStyle::Solid);
    EXPECT_EQ(C.brushColor, 0x112233u);
    EXPECT_EQ(C.brushStyle, BrushStyle::BDiagonal);

    // State 2 greys both pen and brush, and the forced colour in the last draw still overrides it.
    GraAtt.SetAttrLayer(1, 2);
    Boxes(u"^@BMa.jpg,20,10", 10, 20, 1);
    EXPECT_EQ(C.penColor, GraAtt.GetGrayColor());
    EXPECT_EQ(C.brushColor, GraAtt.GetGrayColor());

    Boxes(u"^@BMa.jpg,20,10", 10, 20, 1, 0x00FF00);
    EXPECT_EQ(C.penColor, 0x00FF00u);
    EXPECT_EQ(C.brushColor, 0x00FF00u);
}

}  // namespace
}  // namespace tolva
