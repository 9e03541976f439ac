#include "gfx/glyph.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "gfx/preview_fixture.h"
#include "gfx/recording_canvas.h"
#include "util/encoding.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(TextSpan, FullAndHalfCellsWithoutTheLastSpacing) {
    struct Case {
        std::u16string_view s;
        double span;
    };
    const Case cases[] = {
        {u"", 0},     {u"日", 4},                                // one full-width character: its width, no spacing
        {u"A", 2},    {u"AB", 4.5},                              // 2.5 + 2
        {u"日本", 9}, {u"A日", 6.5}, {u"日A", 7}, {u"ｱｲ", 4.5},  // half-width katakana
        {u"𠀋", 4},                                              // a surrogate pair is one full-width character
        {u"𠀋A", 7},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TextSpan(c.s, 4, 1), c.span) << Utf16ToUtf8(c.s);
    }
}

TEST(CharAt, TakesSurrogatePairsTogether) {
    const std::u16string s = u"a𠀋" + std::u16string(1, char16_t{0xD800}) + u"b";
    EXPECT_EQ(CharAt(s, 0), u"a");
    EXPECT_EQ(CharAt(s, 1), u"𠀋");
    EXPECT_EQ(CharAt(s, 3), s.substr(3, 1));  // unpaired: one unit
    EXPECT_EQ(CharAt(s, 4), u"b");
    EXPECT_EQ(CharAt(s, 5), u"");
}

// The preview maps world (x, y) to pixel (2x, 100 - 2y).
class GlyphTest : public PreviewTest {
protected:
    RecordingCanvas C;
};

TEST_F(GlyphTest, FontDescribesTheCellInPixels) {
    C.penColor = 0x123456;
    TextOutChar(C, 0, 0, 10, 10, 10, 8, 0, u"ＭＳ ゴシック", u"日");
    EXPECT_EQ(C.calls, (std::vector<std::string>{
                           "SetFont(20,8,0,400,000,77,ＭＳ ゴシック)", "SetFontColor(123456)", "SetBrushStyle(Clear)",
                           "TextOut(20,60,日)",  // the cell's upper-left corner (10, 20)
                       }));
}

TEST_F(GlyphTest, FlagsAndCharacterSet) {
    struct Case {
        int flags;
        std::u16string_view ch;
        std::string font;
    };
    const Case cases[] = {
        {0, u"A", "SetFont(20,8,0,400,000,1,F)"},  // half-width: the default set
        {1, u"A", "SetFont(20,8,0,700,000,1,F)"},    {2, u"日", "SetFont(20,8,0,400,100,77,F)"},
        {4, u"ｱ", "SetFont(20,8,0,400,010,1,F)"},    {8, u"𠀋", "SetFont(20,8,0,400,001,77,F)"},
        {15, u"日", "SetFont(20,8,0,700,111,77,F)"},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutChar(C, 0, c.flags, 10, 10, 10, 8, 0, u"F", c.ch);
        EXPECT_EQ(C.CallsOf("SetFont("), std::vector<std::string>{c.font}) << c.flags;
    }
}

TEST_F(GlyphTest, AnchorsPlaceTheCell) {
    struct Case {
        int anchor;
        double h;
        std::u16string_view ch;
        std::string text;
    };
    // A cell 10 high at (50, 25); one unit is 4 wide, a surrogate pair 8.
    const Case cases[] = {
        {0, 10, u"A", "TextOut(100,30,A)"},
        {1, 10, u"A", "TextOut(96,30,A)"},
        {2, 10, u"A", "TextOut(92,30,A)"},
        {3, 10, u"A", "TextOut(100,40,A)"},
        {4, 10, u"A", "TextOut(96,40,A)"},
        {5, 10, u"A", "TextOut(92,40,A)"},
        {6, 10, u"A", "TextOut(100,50,A)"},
        {7, 10, u"A", "TextOut(96,50,A)"},
        {8, 10, u"A", "TextOut(92,50,A)"},
        {9, 10, u"A", "TextOut(100,30,A)"},
        {-1, 10, u"A", "TextOut(100,30,A)"},
        {2, 10, u"日", "TextOut(92,30,日)"},
        {2, 10, u"𠀋", "TextOut(84,30,𠀋)"},
        // A negative height moves the anchor to the other edge: (x, y) is
        // then the upper-left corner for anchor 0.
        {0, -10, u"A", "TextOut(100,50,A)"},
        {8, -10, u"A", "TextOut(92,30,A)"},
        {4, -10, u"A", "TextOut(96,40,A)"},
        {-3, -10, u"A", "TextOut(100,40,A)"},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutChar(C, c.anchor, 0, 50, 25, c.h, 8, 0, u"F", c.ch);
        EXPECT_EQ(C.CallsOf("TextOut"), std::vector<std::string>{c.text}) << c.anchor << " " << c.h;
        EXPECT_EQ(C.font.height, 20) << c.anchor << " " << c.h;
    }
}

TEST_F(GlyphTest, AngleTurnsTheCellAndSetsTheEscapement) {
    struct Case {
        double angle;
        int escapement;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, "TextOut(100,30,日)"},
        {kPi / 2, 900, "TextOut(80,50,日)"},  // the upper-left corner lies to the left
        {kPi, 1800, "TextOut(100,70,日)"},
        {kPi / 6, 300, "TextOut(90,33,日)"},  // (50 - 5, 25 + 8.66)
        {-kPi / 2, -900, "TextOut(120,50,日)"},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutChar(C, 0, 0, 50, 25, 10, 8, c.angle, u"F", u"日");
        EXPECT_EQ(C.font.escapement, c.escapement) << c.angle;
        EXPECT_EQ(C.CallsOf("TextOut"), std::vector<std::string>{c.text}) << c.angle;
    }
}

// "@@" turns the glyph half a turn: its reference point goes to the corner
// diagonally opposite the upper-left one, of a cell |w| wide.
TEST_F(GlyphTest, DoubleAtTurnsTheGlyphHalfATurn) {
    TextOutChar(C, 0, 0, 50, 25, 10, 8, 0, u"@@ＭＳ 明朝", u"A");
    EXPECT_EQ(C.font.face, u"ＭＳ 明朝");
    EXPECT_EQ(C.font.escapement, 1800);
    EXPECT_EQ(C.CallsOf("TextOut"), std::vector<std::string>{"TextOut(116,50,A)"});

    C.calls.clear();
    TextOutChar(C, 0, 0, 50, 25, 10, 8, 3 * kPi / 2, u"@@ＭＳ 明朝", u"日");
    EXPECT_EQ(C.font.escapement, 900);  // 2700 + 1800 - 3600
    // Upper-left corner (60, 25); opposite corner 8 down and 10 to the left.
    EXPECT_EQ(C.CallsOf("TextOut"), std::vector<std::string>{"TextOut(100,66,日)"});

    C.calls.clear();
    TextOutChar(C, 0, 0, 50, 25, 10, 8, 0, u"@ＭＳ 明朝", u"日");
    EXPECT_EQ(C.font.face, u"@ＭＳ 明朝");  // the vertical variant is the canvas's business
    EXPECT_EQ(C.font.escapement, 0);
    EXPECT_EQ(C.CallsOf("TextOut"), std::vector<std::string>{"TextOut(100,30,日)"});
}

TEST_F(GlyphTest, GlyphsWithNoCornerInTheViewAreSkipped) {
    struct Case {
        double x, y, h, w;
        bool drawn;
    };
    const Case cases[] = {
        {-20, 10, 10, 8, false},                              // left of the view
        {-3, 10, 10, 8, true},                                // its right half reaches into the view
        {10, 50, 10, 8, false},                               // above, its lower edge on the top edge
        {10, 45, 10, 8, true},   {-10, -10, 80, 240, false},  // covers the whole view, every corner outside
        {10, 10, 0, 8, true},                                 // a flat cell still has corners in the view
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutChar(C, 0, 0, c.x, c.y, c.h, c.w, 0, u"F", u"日");
        EXPECT_EQ(!C.calls.empty(), c.drawn) << c.x << "," << c.y;
    }
    C.calls.clear();
    TextOutChar(C, 0, 0, 10, 10, 10, 8, 0, u"F", u"");
    EXPECT_TRUE(C.calls.empty());
}

TEST_F(GlyphTest, MonoAdvancesByFullAndHalfCells) {
    TextOutMono(C, 0, u"F", 10, 10, 0, 10, 8, 2, u"A日𠀋B");
    EXPECT_EQ(C.CallsOf("TextOut"), (std::vector<std::string>{
                                        "TextOut(20,60,A)",
                                        "TextOut(30,60,日)",  // after (8 + 2) / 2
                                        "TextOut(50,60,𠀋)",  // after 8 + 2
                                        "TextOut(70,60,B)",
                                    }));
    C.calls.clear();
    TextOutMono(C, 0, u"F", 10, 10, kPi / 2, 10, 8, 2, u"日A");
    EXPECT_EQ(C.CallsOf("TextOut"), (std::vector<std::string>{"TextOut(0,80,日)", "TextOut(0,60,A)"}));
}

TEST_F(GlyphTest, PropGivesEachGlyphItsMeasuredProportion) {
    C.measure = [](const FontDesc& f, const std::u16string& s) {
        EXPECT_EQ(f.height, -400);
        return s == u"i" ? TextExtent{100, 400} : TextExtent{400, 400};
    };
    TextOutProp(C, 1, u"@@明朝", 10, 10, 0, 10, 8, u"日ii");
    EXPECT_EQ(C.CallsOf("SetFont("), (std::vector<std::string>{
                                         "SetFont(-400,0,0,700,000,1,明朝)",  // measured without "@@"
                                         "SetFont(20,8,1800,700,000,77,明朝)",
                                         "SetFont(-400,0,0,700,000,1,明朝)",
                                         "SetFont(20,2,1800,700,000,1,明朝)",
                                         "SetFont(-400,0,0,700,000,1,明朝)",
                                         "SetFont(20,2,1800,700,000,1,明朝)",
                                     }));
    // Cells 8, 2 and 2 wide, without spacing; "@@" puts each reference
    // point at the far corner of its cell.
    EXPECT_EQ(C.CallsOf("TextOut"), (std::vector<std::string>{
                                        "TextOut(36,80,日)",
                                        "TextOut(40,80,i)",
                                        "TextOut(44,80,i)",
                                    }));
}

TEST_F(GlyphTest, PropSkipsGlyphsTheFaceCannotMeasure) {
    C.measure = [](const FontDesc&, const std::u16string& s) {
        return s == u"?" ? TextExtent{0, 0} : TextExtent{400, 400};
    };
    TextOutProp(C, 0, u"F", 10, 10, 0, 10, 8, u"日?本");
    EXPECT_EQ(C.CallsOf("TextOut"), (std::vector<std::string>{"TextOut(20,60,日)", "TextOut(36,60,本)"}));
}

}  // namespace
}  // namespace tolva
