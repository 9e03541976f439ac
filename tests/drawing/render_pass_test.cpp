/*
 * Runs the drawing pass over a whole model and checks what it adds to the single draw methods: the
 * order of the kinds, the display switches and the stop on Escape. Tests add entities to the
 * model, set switches in the shared GraAtt, call GLDrawALL and then read the canvas. Pens 3, 4 and
 * 9 get distinct colours, so a line's colour shows which entity it came from. The Escape key is
 * replaced by a probe that counts its calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/figure_canvas.h"
#include "gfx/preview_fixture.h"
#include "gfx/view_state.h"
#include "util/platform.h"

namespace tolva {
namespace {

constexpr std::uint32_t kPen3 = 0x333333;
constexpr std::uint32_t kPen4 = 0x444444;
constexpr std::uint32_t kPen9 = 0x999999;

class RenderPassTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        GraAtt.SetAttrCol(3, kPen3);
        GraAtt.SetAttrCol(4, kPen4);
        GraAtt.SetAttrCol(9, kPen9);
    }
    void TearDown() override {
        // The probes capture a test's local counter by reference, so they must not outlive the
        // test.
        SetEscProbe({});
        PreviewTest::TearDown();
    }

    // Runs from pixel x 20 to 180, so a test can find the segment by its LineTo call.
    TJwwEntLine& Segment(const TJwwEntAttr& att, double y = 20) {
        TJwwEntLine& e = Add(d.EntLine, d.EntLineN);
        e.att = att;
        e.x1 = 10;
        e.y1 = y;
        e.x2 = 90;
        e.y2 = y;
        return e;
    }

    // A text of pen col that the text renderer draws as glyphs.
    TJwwEntText MakeText(int col) const {
        TJwwEntText e;
        e.att = Attr(col);
        e.st = u"AB";
        e.fo = u"F";
        e.mw = 4;
        e.mh = 5;
        e.x1 = 50;
        e.y1 = 20;
        e.x2 = 10;
        return e;
    }

    // The colours of the lines drawn, one per figure (a figure's chords are
    // counted once).
    std::vector<std::uint32_t> LineColours() const {
        // Runs of one colour are merged, so neighbouring figures with the same pen give a single
        // entry. Tests that need them apart use different pens.
        std::vector<std::uint32_t> colours;
        for (const FigureCanvas::Line& l : C.lines) {
            if (colours.empty() || colours.back() != l.pen) colours.push_back(l.pen);
        }
        return colours;
    }

    // Gives the first match, or the number of calls when there is none, which is why callers check
    // the index against the size.
    std::size_t IndexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(C.calls.begin(), C.calls.end(), call) - C.calls.begin());
    }

    TJGdata d;
    FigureCanvas C;
};

TEST_F(RenderPassTest, SolidsLieUnderLinesAndTheBrushIsHollowInBetween) {
    // The segment is added before the solid, so the order found below comes from the pass and not
    // from the order of adding.
    Segment(Attr(4), 25);
    TJwwEntSld4& s = Add(d.EntSld4, d.EntSld4N);
    s.att = Attr(3);
    s.x1 = 20;
    s.y1 = 10;
    s.x2 = 80;
    s.y2 = 10;
    s.x3 = 80;
    s.y3 = 40;
    s.x4 = 20;
    s.y4 = 40;
    d.GLDrawALL(C);
    ASSERT_EQ(C.polygons.size(), 1u);
    ASSERT_EQ(C.lines.size(), 1u);
    const std::size_t polygon = IndexOf("Polygon(40,80 160,80 160,20 40,20)");
    const std::size_t line = IndexOf("LineTo(180,50)");
    ASSERT_LT(polygon, C.calls.size());
    ASSERT_LT(line, C.calls.size());
    EXPECT_LT(polygon, line);
    // The search starts at the polygon, so a brush cleared earlier does not count. If the call is
    // missing, the index is the end of the list and the comparison fails.
    const auto hollow = std::find(C.calls.begin() + static_cast<std::ptrdiff_t>(polygon), C.calls.end(),
                                  std::string("SetBrushStyle(Clear)"));
    EXPECT_LT(static_cast<std::size_t>(hollow - C.calls.begin()), line);
    EXPECT_EQ(C.brushStyle, BrushStyle::Clear);
}

TEST_F(RenderPassTest, LayerStatesGreyOrHide) {
    GraAtt.SetAttrLayer(0x12, 2);
    GraAtt.SetAttrLayer(0x13, 3);
    Segment(Attr(3, 1, 1, 2));
    Segment(Attr(3, 1, 1, 3));
    Segment(Attr(4, 1, 1, 4));
    d.GLDrawALL(C);
    // The state 3 segment leaves no line at all here, while GLDrawLine on its own would draw it in
    // the background colour.
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{GraAtt.GetGrayColor(), kPen4}));
}

TEST_F(RenderPassTest, AuxiliaryEntitiesHideWhileAuxiliaryIsOff) {
    Segment(Attr(3, 9), 10);  // auxiliary line type
    Segment(Attr(9, 1), 20);  // auxiliary pen
    TJwwEntCircle& c = Add(d.EntCirc, d.EntCircN);
    c.att = Attr(9);
    c.cx = 50;
    c.cy = 25;
    c.cr = 5;
    Add(d.EntText, d.EntTextN) = MakeText(9);
    TJwwEntDim& dim = Add(d.EntDim, d.EntDimN);
    dim.att = Attr(4);
    dim.lin.att = Attr(4, 9);
    dim.lin.x1 = 10;
    dim.lin.y1 = 30;
    dim.lin.x2 = 90;
    dim.lin.y2 = 30;
    dim.txt = MakeText(4);

    GraAtt.SetDispHojo(0);
    d.GLDrawALL(C);
    EXPECT_TRUE(C.lines.empty());
    EXPECT_EQ(C.CallsOf("TextOut").size(), 2u);  // the dimension's text only

    GraAtt.SetDispHojo(1);
    C.Forget();
    d.GLDrawALL(C);
    // Segment and circle of pen 9 follow each other and merge into one entry. The dimension's line
    // comes last, in pen 4.
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{kPen3, kPen9, kPen4}));
    EXPECT_EQ(C.CallsOf("TextOut").size(), 4u);
}

TEST_F(RenderPassTest, HatchingAndBrokenLinesHaveTheirSwitches) {
    // Attr 1 marks the segment as hatching. Its line type is plain, so it stays when broken lines
    // are switched off.
    TJwwEntAttr hatch = Attr(3);
    hatch.Attr = 1;
    Segment(hatch, 10);
    Segment(Attr(4, 2), 20);
    GraAtt.DisplayHatch = false;
    d.GLDrawALL(C);
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{kPen4}));
    GraAtt.DisplayHatch = true;
    GraAtt.DisplayHasen = false;
    C.Forget();
    d.GLDrawALL(C);
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{kPen3}));
}

TEST_F(RenderPassTest, EscapeIsPolledOncePerKindAndEveryTenthEntity) {
    int polls = 0;
    SetEscProbe([&polls] {
        ++polls;
        return false;
    });
    d.GLDrawALL(C);
    // An empty model still costs one poll for each of the 15 kinds, the base for the count below.
    EXPECT_EQ(polls, 15);
    EXPECT_TRUE(C.lines.empty());

    for (int i = 0; i < 25; ++i) Segment(Attr(3), 1 + i);
    polls = 0;
    d.GLDrawALL(C);
    EXPECT_EQ(polls, 15 + 3);  // after segments 0, 10 and 20
}

TEST_F(RenderPassTest, EscapeStopsThePassWithinTenEntities) {
    for (int i = 0; i < 1000; ++i) Segment(Attr(3), 1 + i % 40);
    TJwwEntCircle& c = Add(d.EntCirc, d.EntCircN);
    c.att = Attr(4);
    c.cx = 50;
    c.cy = 25;
    c.cr = 5;
    int polls = 0;
    // Eight polls have gone by when the first segment is drawn. Polls 9 and 10 follow segments 0
    // and 10, and poll 11, after segment 20, is the first to report the key. The circle in pen 4
    // would show if the pass went on to later kinds.
    SetEscProbe([&polls] { return ++polls > 8 + 2; });  // held from the third segment poll
    d.GLDrawALL(C);
    EXPECT_EQ(C.lines.size(), 21u);  // segments 0 to 20
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{kPen3}));

    // Pressed while the solids are drawn: no line at all.
    TJwwEntSld3& s = Add(d.EntSld3, d.EntSld3N);
    s.att = Attr(4);
    s.x1 = s.y1 = s.y2 = s.x3 = 10;
    s.x2 = s.y3 = 20;
    polls = 0;
    // Escape is reported from the third poll on, late enough for the one triangle but before the
    // segments.
    SetEscProbe([&polls] { return ++polls > 2; });
    C.Forget();
    d.GLDrawALL(C);
    EXPECT_EQ(C.polygons.size(), 1u);
    EXPECT_TRUE(C.lines.empty());
}

TEST_F(RenderPassTest, DimensionLeavesOutAnAuxiliaryLineOnlyWhenAsked) {
    TJwwEntDim dim;
    dim.att = Attr(4);
    dim.lin.att = Attr(9, 1);
    dim.lin.x1 = 10;
    dim.lin.y1 = 30;
    dim.lin.x2 = 90;
    dim.lin.y2 = 30;
    dim.txt = MakeText(9);
    // The third argument asks for auxiliary parts to be left out. Line and text are judged by
    // their own pen 9, not by the dimension's pen 4.
    d.GLDrawDim(C, false, true, -1, dim);
    EXPECT_TRUE(C.lines.empty());
    EXPECT_TRUE(C.CallsOf("TextOut").empty());
    d.GLDrawDim(C, false, false, 0x00FF00, dim);
    EXPECT_EQ(LineColours(), (std::vector<std::uint32_t>{0x00FF00}));
    EXPECT_EQ(C.CallsOf("TextOut").size(), 2u);
}

}  // namespace
}  // namespace tolva
