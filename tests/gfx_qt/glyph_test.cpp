#include "gfx/glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/text_render.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/view_state.h"
#include "gfx_qt/gui_app.h"
#include "gfx_qt/image_pixels.h"
#include "util/encoding.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;
const std::u16string kGothic = u"ＭＳ ゴシック";

// How far the ink of a glyph reaches along the two axes of its cell: s
// along the text line, t across it downwards, both in pixels from the
// cell's upper-left corner, measured at pixel centres.
struct InkSpan {
    double minS = 1e9, maxS = -1e9, minT = 1e9, maxT = -1e9;
};

// Shared pixels over all pixels of two pictures: 1 for the same ink.
double Overlap(const std::vector<TPoint>& a, const std::vector<TPoint>& b) {
    std::size_t shared = 0;
    for (const TPoint& p : a) {
        shared += std::binary_search(b.begin(), b.end(), p,
                                     [](TPoint l, TPoint r) { return l.y != r.y ? l.y < r.y : l.x < r.x; });
    }
    const std::size_t all = a.size() + b.size() - shared;
    return all == 0 ? 1.0 : static_cast<double>(shared) / static_cast<double>(all);
}

InkSpan SpanOf(const std::vector<TPoint>& ink, TPoint corner, double angle) {
    const double ux = std::cos(angle), uy = -std::sin(angle);  // along the line, pixel y downwards
    const double vx = std::sin(angle), vy = std::cos(angle);   // down the cell
    InkSpan span;
    for (const TPoint& p : ink) {
        const double dx = p.x + 0.5 - corner.x;
        const double dy = p.y + 0.5 - corner.y;
        const double s = dx * ux + dy * uy;
        const double t = dx * vx + dy * vy;
        span.minS = std::min(span.minS, s);
        span.maxS = std::max(span.maxS, s);
        span.minT = std::min(span.minT, t);
        span.maxT = std::max(span.maxT, t);
    }
    return span;
}

// Pixels of the preview: 200 × 200 at one pixel per millimetre, so world
// (x, y) is pixel (x, 200 - y).
class GlyphPixelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        ResetViewState();
        ConfigureGraAtt();
        ViewPixW = ViewPixH = 200;
        ViewScale = 1;
        ViewX2 = ViewY2 = 200;
    }
    void TearDown() override {
        ResetViewState();
        ConfigureGraAtt();
    }

    std::vector<TPoint> Ink() const { return PixelsNot(image, kWhite); }

    void Clear() { image = FilledImage(200, 200); }

    // The ink of ch alone in the 40 × 40 cell whose upper-left corner is
    // pixel (50, 60).
    std::vector<TPoint> InkOf(const std::u16string& face, std::u16string_view ch, int flags = 0) {
        Clear();
        TextOutChar(C, 0, flags, 50, 100, 40, 40, 0, face, ch);
        return Ink();
    }

    QImage image = FilledImage(200, 200);
    QtCanvas C{image};
};

// A box-drawing cross reaches every edge of its cell, so its ink shows
// where the cell lies and how large it is.
TEST_F(GlyphPixelTest, GlyphFillsItsCellAtAnyAngle) {
    struct Case {
        double degrees;
        double w;  // the cell is w wide (a full-width glyph) and 40 high
    };
    const Case cases[] = {{0, 40}, {0, 20}, {0, 70}, {90, 40}, {30, 40}, {30, 24}, {200, 40}};
    for (const Case& c : cases) {
        Clear();
        const double angle = c.degrees * kPi / 180;
        const double x = 100 - 20 * std::cos(angle), y = 100 - 20 * std::sin(angle);
        TextOutChar(C, 0, 0, x, y, 40, c.w, angle, kGothic, u"╋");
        // The cell's upper-left corner as TextOutChar rounds it.
        const TPoint corner{RoundHalf(x - 40 * std::sin(angle)), 200 - RoundHalf(y + 40 * std::cos(angle))};
        const InkSpan span = SpanOf(Ink(), corner, angle);
        const std::string where = std::to_string(c.degrees) + " degrees, " + std::to_string(c.w) + " wide";
        EXPECT_GE(span.minS, -1.5) << where;
        EXPECT_LE(span.maxS, c.w + 1.5) << where;
        EXPECT_GE(span.minT, -1.5) << where;
        EXPECT_LE(span.maxT, 40 + 1.5) << where;
        EXPECT_LE(span.minS, 2.5) << where;
        EXPECT_GE(span.maxS, c.w - 2.5) << where;
        EXPECT_LE(span.minT, 2.5) << where;
        EXPECT_GE(span.maxT, 40 - 2.5) << where;
    }
}

TEST_F(GlyphPixelTest, HalfWidthGlyphTakesHalfTheCell) {
    const InkSpan span = SpanOf(InkOf(kGothic, u"|"), {50, 60}, 0);
    EXPECT_GE(span.minS, 0);
    EXPECT_LE(span.maxS, 20);
    EXPECT_GE(span.minT, -1.5);
    EXPECT_LE(span.maxT, 41.5);
}

TEST_F(GlyphPixelTest, FullWidthKanjiHasRealGlyphs) {
    // A face without kana and kanji would draw nothing or the same empty
    // box for every character.
    const std::vector<TPoint> kan = InkOf(kGothic, u"漢");
    const std::vector<TPoint> ji = InkOf(kGothic, u"字");
    EXPECT_GT(kan.size(), 300u);
    EXPECT_GT(ji.size(), 200u);
    EXPECT_LT(Overlap(kan, ji), 0.5);
    const std::vector<TPoint> mincho = InkOf(u"ＭＳ 明朝", u"漢");
    EXPECT_GT(mincho.size(), 200u);
    EXPECT_LT(Overlap(mincho, kan), 0.8);  // the Mincho face is a face of its own
}

TEST_F(GlyphPixelTest, BoldDrawsMorePixels) {
    const std::size_t normal = InkOf(kGothic, u"漢").size();
    EXPECT_GT(InkOf(kGothic, u"漢", kTextBold).size(), normal + normal / 10);
}

TEST_F(GlyphPixelTest, GlyphsTakeThePenColour) {
    C.SetPenColor(kRed);
    TextOutChar(C, 0, 0, 20, 100, 40, 40, 0, kGothic, u"漢");
    EXPECT_GT(PixelsOf(image, kRed).size(), 100u);
    // Edges may be smoothed into the white background, but stay red.
    const auto reddish = [](std::uint32_t c) {
        return c != kWhite && (c & 0xFF) == 0xFF && (c >> 8 & 0xFF) == (c >> 16 & 0xFF);
    };
    EXPECT_EQ(PixelsWhere(image, reddish).size(), Ink().size());
}

// "@" faces are the host platform's vertical-writing faces: a full-width
// glyph is turned a quarter turn counter-clockwise within its cell, so that
// it stands upright in text that runs downwards. "┗" turned so is "┛".
TEST_F(GlyphPixelTest, VerticalFaceTurnsFullWidthGlyphsAQuarterTurn) {
    const std::vector<TPoint> turned = InkOf(kGothic, u"┛");
    EXPECT_LT(Overlap(InkOf(kGothic, u"┗"), turned), 0.5);
    EXPECT_GT(Overlap(InkOf(u"@" + kGothic, u"┗"), turned), 0.9);
    // Half-width glyphs keep lying along the line.
    EXPECT_GT(Overlap(InkOf(u"@" + kGothic, u"L"), InkOf(kGothic, u"L")), 0.9);
}

// "@@" turns a glyph half a turn in place: "┗" becomes "┓".
TEST_F(GlyphPixelTest, DoubleAtTurnsGlyphsHalfATurnInTheirCell) {
    EXPECT_GT(Overlap(InkOf(u"@@" + kGothic, u"┗"), InkOf(kGothic, u"┓")), 0.9);
}

// Vertical text runs downwards in the "@" face: its kanji stand upright,
// one under the other.
TEST_F(GlyphPixelTest, VerticalTextStandsUpright) {
    TJGdata d;
    d.Zusun = true;
    TJwwEntText e;
    e.att.Col = 1;
    e.no = 1;
    e.st = u"┛┛";
    e.fo = kGothic;
    e.mw = 40;
    e.mh = 40;
    e.x1 = 50;
    e.y1 = 150;
    e.y2 = -10;
    GLDrawText(C, d, false, -1, e);
    const std::vector<TPoint> vertical = Ink();
    Clear();
    C.SetPenColor(GraAtt.GetAttrColcol(1));
    TextOutChar(C, 0, 0, 50, 110, 40, 40, 0, kGothic, u"┛");
    TextOutChar(C, 0, 0, 50, 70, 40, 40, 0, kGothic, u"┛");
    EXPECT_GT(Overlap(vertical, Ink()), 0.9);
}

// The render pass of a drawing as the host hands it over: a text along the
// line and a vertical one, both upright, each in its own place.
TEST_F(GlyphPixelTest, RenderPassDrawsHandedOverTextsUprightInPlace) {
    TJGdata d;
    d.ReadTempText(u"bz\ncn$ＭＳ ゴシック\ncn0 40 40 0 1\nch 20 100 10 0 \"┛┛\ncv 150 190 0 -10 \"┛┛\n");
    ASSERT_EQ(d.EntTextN, 2);
    d.GLDrawALL(C);
    const std::vector<TPoint> drawn = Ink();
    Clear();
    C.SetPenColor(GraAtt.GetAttrColcol(1));
    for (const TPointD cell : {TPointD{20, 100}, TPointD{60, 100}, TPointD{150, 150}, TPointD{150, 110}}) {
        TextOutChar(C, 0, 0, cell.x, cell.y, 40, 40, 0, kGothic, u"┛");
    }
    EXPECT_GT(Overlap(drawn, Ink()), 0.9);
}

TEST_F(GlyphPixelTest, TinyTextBecomesAThreePixelLine) {
    TextOutCode(C, 0, kGothic, 10, 50, 110, 50, 5, 5, 0, u"漢字");
    const std::vector<TPoint> ink = Ink();
    ASSERT_FALSE(ink.empty());
    int top = 200, bottom = -1, left = 200, right = -1;
    for (const TPoint& p : ink) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_EQ(bottom - top + 1, 3);
    EXPECT_NEAR(left, 10, 1);
    EXPECT_NEAR(right, 110, 1);
    EXPECT_GE(ink.size(), 3u * 100);
}

}  // namespace
}  // namespace tolva
