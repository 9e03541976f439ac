/*
 * Draws texts onto a canvas that records each call as a string, then checks glyph positions, fonts
 * and colours against values worked out by hand. Whole text entities go through GLDrawText and
 * GLDrawDimText with the drawing data d; the codes and escapes inside a text are mostly tested by
 * calling TextOutCode, directly or through Out. The fixture fixes the view and the clock, so
 * pixels and dates come out the same on every run. A test that draws more than once clears the
 * call log in between, or its checks would also see the earlier glyphs.
 */
#include "drawing/text_render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "gfx/glyph.h"
#include "gfx/preview_fixture.h"
#include "gfx/recording_canvas.h"
#include "gfx/text_code_env.h"
#include "util/encoding.h"
#include "util/platform.h"

namespace tolva {
namespace {

using Calls = std::vector<std::string>;

// The preview maps world (x, y) to pixel (2x, 100 - 2y); the clock stands
// at 2024-06-07 15:04:09, a Friday.
class TextRenderTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        SetClock([] { return DateTime{2024, 6, 7, 15, 4, 9, 0, 5}; });
        // With Zusun on, the tests' coordinates are drawn as given, without division by the scale
        // of the text's group; BoxTurnsWithTheDirectionAndScale turns it off to test that
        // division.
        d.Zusun = true;
    }
    void TearDown() override {
        // The clock and the text-code environment are set through free functions and do not belong
        // to the fixture, so they are cleared here to keep one test's values out of the next.
        SetClock({});
        ResetTextCodeEnv();
        PreviewTest::TearDown();
    }

    // "AB" 4 wide, 5 high, 1 apart, at (50, 20) along +x.
    static TJwwEntText Text() {
        TJwwEntText e;
        e.att.Col = 1;
        e.st = u"AB";
        e.fo = u"F";
        e.mw = 4;
        e.mh = 5;
        e.md = 1;
        e.x1 = 50;
        e.y1 = 20;
        // x2 and y2 give a direction, not an end point: 10 still means rightwards although x1 is
        // 50.
        e.x2 = 10;
        return e;
    }

    // Draws text from (10, 10) along +x, glyphs 10 high and 8 wide.
    void Out(std::u16string_view text, double sp = 0, int flags = 0) {
        // The start (10, 10) is pixel (20, 80) and a height of 10 is 20 pixels, so the first plain
        // glyph has its upper-left corner at (20, 60). Half-width characters then follow every 8
        // pixels, at 28, 36 and so on.
        TextOutCode(C, flags, u"F", 10, 10, 30, 10, 10, 8, sp, std::u16string(text));
    }

    // The calls that drew glyphs.
    Calls Glyphs() const { return C.CallsOf("TextOut"); }

    // The weight of the font of each glyph drawn.
    std::vector<int> Weights() const {
        std::vector<int> weights;
        int weight = 0;
        for (const std::string& call : C.calls) {
            if (call.starts_with("SetFont(")) {
                // Skips three commas to reach the fourth argument: "SetFont(20,8,0,700,000,1,F)"
                // gives 700, and stoi stops at the next comma. A glyph drawn before any SetFont
                // would count as weight 0.
                weight = std::stoi(call.substr(call.find(',', call.find(',', call.find(',') + 1) + 1) + 1));
            } else if (call.starts_with("TextOut(")) {
                weights.push_back(weight);
            }
        }
        return weights;
    }

    TJGdata d;
    // calls is a log, while font, penColor and the like hold the state last set. Clearing calls
    // leaves that state as it was.
    RecordingCanvas C;
};

TEST_F(TextRenderTest, BasePointCodesPlaceTheBox) {
    // "AB" is 4.5 long (2.5 + 2) and 5 high; the first glyph's cell has its
    // upper-left corner 5 above the box's lower-left corner.
    const std::pair<int, std::string> cases[] = {
        {0, "TextOut(100,50,A)"}, {1, "TextOut(96,50,A)"},  {2, "TextOut(91,50,A)"},   {3, "TextOut(100,55,A)"},
        {4, "TextOut(96,55,A)"},  {5, "TextOut(91,55,A)"},  {6, "TextOut(100,60,A)"},  {7, "TextOut(96,60,A)"},
        {8, "TextOut(91,60,A)"},  {9, "TextOut(100,50,A)"}, {-1, "TextOut(100,50,A)"},
    };
    // Codes 0 to 8 count along the box first, then up it. For 7 the base point is the middle of
    // the top edge: x = 50 - 4.5 / 2 = 47.75 is pixel 95.5, rounded to 96, and the top at y = 20
    // is pixel 60. Codes outside the range, 9 and -1, act like 0.
    for (const auto& [cc, first] : cases) {
        C.calls.clear();
        TJwwEntText e = Text();
        e.cc = cc;
        GLDrawText(C, d, false, -1, e);
        const Calls glyphs = Glyphs();
        // ASSERT leaves the test here, since glyphs[0] must not be read from an empty list.
        ASSERT_EQ(glyphs.size(), 2u) << cc;
        EXPECT_EQ(glyphs[0], first) << cc;
    }
}

TEST_F(TextRenderTest, BoxTurnsWithTheDirectionAndScale) {
    TJwwEntText e = Text();
    e.cc = 2;
    e.x2 = 0;
    e.y2 = 10;
    // The line runs upwards, so the glyphs' tops point left: x = 50 - 5 = 45 is pixel 90. The
    // start y = 20 - 4.5 = 15.5 is pixel 69, and B follows 2.5 further up at pixel 64.
    GLDrawText(C, d, false, -1, e);
    // Lower-right corner at (50, 20): the box starts 4.5 below it.
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(90,69,A)", "TextOut(90,64,B)"}));
    EXPECT_EQ(C.font.escapement, 900);

    C.calls.clear();
    // Now the position is divided by the scale of group 2, 5000 / 100 = 50 and 2000 / 100 = 20,
    // but the character size is not: B still stands 2.5 mm, or 5 pixels, after A.
    d.Zusun = false;
    d.LGrpScale[2] = 100;
    e = Text();
    e.att.LGrp = 2;
    e.x1 = 5000;
    e.y1 = 2000;
    e.x2 = 1000;
    GLDrawText(C, d, false, -1, e);
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(100,50,A)", "TextOut(105,50,B)"}));
}

TEST_F(TextRenderTest, FontNameMarks) {
    struct Case {
        std::u16string_view fo;
        std::u16string_view face;
        int weight;
        bool italic;
    };
    const Case cases[] = {
        {u"<ＭＳ ゴシック>!/", u"ＭＳ ゴシック", 700, true},
        {u"ＭＳ ゴシック/!", u"ＭＳ ゴシック", 700, true},
        {u"ＭＳ ゴシック!", u"ＭＳ ゴシック", 700, false},
        {u"ＭＳ ゴシック/", u"ＭＳ ゴシック", 400, true},
        {u"a/b", u"a/b", 400, false},
        {u"<明朝", u"明朝", 400, false},
        {u"明朝>", u"明朝", 400, false},
        {u"<明朝>!", u"明朝", 700, false},
        {u"明朝!>", u"明朝!", 400, false},  // the marks come last
        {u"", u"", 400, false},
    };
    // Trailing "!" (bold) and "/" (italic) are taken off first, in either order, then a leading
    // "<" and a trailing ">", each even without its partner. A slash inside the name stays, as in
    // "a/b".
    for (const Case& c : cases) {
        TJwwEntText e = Text();
        e.fo = c.fo;
        GLDrawText(C, d, false, -1, e);
        EXPECT_EQ(Utf16ToUtf8(C.font.face), Utf16ToUtf8(c.face)) << Utf16ToUtf8(c.fo);
        EXPECT_EQ(C.font.weight, c.weight) << Utf16ToUtf8(c.fo);
        EXPECT_EQ(C.font.italic, c.italic) << Utf16ToUtf8(c.fo);
    }
}

TEST_F(TextRenderTest, VerticalTextUsesTheVerticalFaceAndExchangesTheSizes) {
    TJwwEntText e = Text();
    e.no = 1;
    e.st = u"日本";
    e.fo = u"ＭＳ 明朝";
    e.mw = 4;
    e.mh = 6;
    e.md = 0;
    e.x1 = 50;
    e.y1 = 40;
    e.x2 = 0;
    e.y2 = -10;
    GLDrawText(C, d, false, -1, e);
    // The font's height comes from mw (4 mm, 8 pixels) and its width from mh (half of 12 pixels).
    // The line runs down, so the glyphs' tops point right: x = 50 + 4 = 54 is pixel 108, and each
    // character moves on by 6 mm, 12 pixels. With cc = 6 below, x is 54 - 8 = 46, pixel 92.
    EXPECT_EQ(C.CallsOf("SetFont("),
              (Calls{"SetFont(8,6,2700,400,000,77,@ＭＳ 明朝)", "SetFont(8,6,2700,400,000,77,@ＭＳ 明朝)"}));
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(108,20,日)", "TextOut(108,32,本)"}));

    // The box is 6 along the line and 8, the span computed with mw, across.
    C.calls.clear();
    e.cc = 6;
    GLDrawText(C, d, false, -1, e);
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(92,20,日)", "TextOut(92,32,本)"}));
}

TEST_F(TextRenderTest, PenColourAndItsOverride) {
    TJwwEntText e = Text();
    e.att.Col = 3;
    GLDrawText(C, d, false, -1, e);
    const std::uint32_t pen3 = GraAtt.GetAttrColcol(3);
    EXPECT_EQ(C.penColor, pen3);
    EXPECT_EQ(C.fontColor, pen3);
    EXPECT_EQ(C.penWidth, 0);
    EXPECT_EQ(C.brushStyle, BrushStyle::Clear);

    C.calls.clear();
    // An override of 0 draws in black although Col is still 3; -1 above left the colour to Col.
    // The canvas still holds pen 3's colour from the first drawing, so a penColor of 0 shows that
    // the override reached the pen too.
    GLDrawText(C, d, false, 0, e);
    EXPECT_EQ(C.CallsOf("SetFontColor"),
              (Calls{"SetFontColor(000000)", "SetFontColor(000000)", "SetFontColor(000000)"}));
    EXPECT_EQ(C.penColor, 0u);
}

TEST_F(TextRenderTest, ImageReferencesAreLeftToTheImageRenderer) {
    TJwwEntText e = Text();
    e.st = u"^@BMC:\\a.bmp,100,100";
    GLDrawText(C, d, false, -1, e);
    EXPECT_TRUE(C.calls.empty());

    // The mark with nothing after it is no image reference, so its four characters are drawn as
    // text.
    e.st = u"^@BM";
    GLDrawText(C, d, false, -1, e);
    EXPECT_EQ(Glyphs().size(), 4u);
}

TEST_F(TextRenderTest, DimensionTextHidesWithAuxiliaryColour) {
    TJwwEntDim dim;
    dim.txt = Text();
    dim.txt.att.Col = 9;
    // Hiding takes both the flag and colour 9. The two later drawings each drop one of these
    // conditions, and the text appears.
    GLDrawDimText(C, d, false, true, -1, dim);
    EXPECT_TRUE(C.calls.empty());
    GLDrawDimText(C, d, false, false, -1, dim);
    EXPECT_EQ(Glyphs().size(), 2u);
    C.calls.clear();
    dim.txt.att.Col = 2;
    GLDrawDimText(C, d, false, true, -1, dim);
    EXPECT_EQ(Glyphs().size(), 2u);
}

TEST_F(TextRenderTest, TextsOutsideTheLegibleSizesBecomeALine) {
    struct Case {
        double H, W;
        bool line;
    };
    // The limits apply to the size in pixels, without its sign: heights from 6 to 1000 are drawn,
    // while 500.5 mm gives 1001 and becomes a line. A width of 2.5 or -2.5 mm, 5 pixels, is too
    // narrow as well.
    const Case cases[] = {
        {2.5, 8, true},   // 5 pixels high
        {3, 8, false},    // 6 pixels
        {500, 8, false},  // 1000 pixels
        {500.5, 8, true}, {-2.5, 8, true}, {10, 2.5, true}, {10, -2.5, true}, {0, 8, true}, {1e-13, 8, true},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutCode(C, 0, u"F", 10, 10, 30, 10, c.H, c.W, 0, u"日");
        if (c.line) {
            EXPECT_EQ(C.calls, (Calls{"SetPenWidth(3)", "MoveTo(20,80)", "LineTo(60,80)", "SetPixel(60,80,000000)"}))
                << c.H << " " << c.W;
        } else {
            EXPECT_EQ(C.CallsOf("SetPenWidth"), Calls{}) << c.H;
            EXPECT_EQ(Glyphs().size(), 1u) << c.H;
        }
    }
    C.calls.clear();
    // An empty text draws nothing at all, not even the line.
    Out(u"");
    EXPECT_TRUE(C.calls.empty());
}

TEST_F(TextRenderTest, NumbersBeyondTheViewDrawNoGlyphs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double X, Y, X2, Y2, H, W;
        bool line;
    };
    // An unusable size falls back to the line, while an unusable position with a legible size
    // draws neither line nor glyph. The text mixes full-width and half-width characters, modifiers
    // and a surrogate pair, so the bad numbers meet several ways of placing a glyph.
    const Case cases[] = {
        {10, 10, 30, 10, nan, 8, true},     {10, 10, 30, 10, 10, inf, true},       {10, 10, 30, 10, -inf, 8, true},
        {nan, nan, nan, nan, 10, 8, false}, {1e308, 10, -1e308, 10, 10, 8, false}, {inf, 10, 30, 10, 10, 8, false},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        TextOutCode(C, 0, u"F", c.X, c.Y, c.X2, c.Y2, c.H, c.W, 0, u"日本^u^w𠀋･");
        EXPECT_TRUE(Glyphs().empty()) << c.X << " " << c.H << " " << c.W;
        EXPECT_EQ(C.CallsOf("SetPenWidth(3)").size(), c.line ? 1u : 0u) << c.X << " " << c.H << " " << c.W;
    }
    // Spacing so wide that the text's length overflows: its base point is
    // nowhere.
    TJwwEntText e = Text();
    e.cc = 2;
    // Four characters are needed: three steps of about 0.85e308 exceed the largest double, about
    // 1.8e308, whereas the single step of "AB" would stay finite. Code 2 then takes this infinite
    // length off the base point.
    e.st = u"ABCD";
    e.md = 1.7e308;
    C.calls.clear();
    GLDrawText(C, d, false, -1, e);
    EXPECT_TRUE(Glyphs().empty());
}

TEST_F(TextRenderTest, MirroredTextRunsBackFromTheEnd) {
    // A negative width starts at the end point, x = 30 or pixel 60, turned by 180 degrees, so the
    // glyphs' tops lie 5 below the line at pixel 90. The spacing keeps its sign: each step is (-4
    // + 1) / 2 = -1.5 mm, 3 pixels back.
    TextOutCode(C, 0, u"F", 10, 10, 30, 10, 5, -4, 1, u"AB");
    EXPECT_EQ(C.font.escapement, 1800);
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(60,90,A)", "TextOut(57,90,B)"}));
}

TEST_F(TextRenderTest, TrailingCaretNarrowsTheCells) {
    // The closing "^2" is not drawn; it brings the width from 4 down to 2 and leaves the height
    // alone. A step is then (2 + 1) / 2 = 1.5 mm, 3 pixels.
    TextOutCode(C, 0, u"F", 10, 10, 30, 10, 5, 4, 1, u"AB^2");
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,70,A)", "TextOut(23,70,B)"}));
    EXPECT_EQ(C.font.width, 2);
    EXPECT_EQ(C.font.height, 10);
}

TEST_F(TextRenderTest, CodesAreDrawnWithTheirValues) {
    Out(u"%y");
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,2)", "TextOut(28,60,4)"}));

    C.calls.clear();
    FillTextCodeEnv(u"C:\\jww\\図面.jww", 100);
    Out(u"%SS");
    EXPECT_EQ(Glyphs().size(), 5u);  // "1/100"

    // Spread by five half cells: the nine gaps of "2024/ 6/ 7" share 20 mm.
    C.calls.clear();
    Out(u"%j5");
    const Calls glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 10u);
    EXPECT_EQ(glyphs.front(), "TextOut(20,60,2)");
    // Nine cells of 8 pixels plus the whole spread of 40 pixels: 20 + 72 + 40 = 132.
    EXPECT_EQ(glyphs.back(), "TextOut(132,60,7)");
}

TEST_F(TextRenderTest, ExpandedAndProportionalTextsShowCaretsAsText) {
    Out(u"%%^!");  // a code-list text, unchanged and drawn as it is
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,%)", "TextOut(28,60,%)", "TextOut(36,60,^)", "TextOut(44,60,!)"}));

    C.calls.clear();
    // Even this tiny spacing selects proportional drawing, where each character is measured with
    // TextSize and "^!" stays text, so no weight changes.
    Out(u"A^!B", 0.005);
    EXPECT_EQ(Glyphs().size(), 4u);
    EXPECT_EQ(C.CallsOf("TextSize").size(), 4u);
    EXPECT_EQ(Weights(), (std::vector<int>{400, 400, 400, 400}));
}

TEST_F(TextRenderTest, EscapesSwitchStyleColourAndFont) {
    // The text starts in the colour the pen has on entry, and "^%" returns to it; an unusual value
    // makes that return visible.
    C.penColor = 0x111111;
    Out(u"a^!b^%c");
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,a)", "TextOut(28,60,b)", "TextOut(36,60,c)"}));
    EXPECT_EQ(Weights(), (std::vector<int>{400, 700, 400}));
    EXPECT_EQ(C.CallsOf("SetBrushColor"), Calls{"SetBrushColor(111111)"});

    C.calls.clear();
    Out(u"a^$3b^%c");
    char pen3[16];
    std::snprintf(pen3, sizeof pen3, "%06x", GraAtt.GetAttrColcol(3));
    EXPECT_EQ(C.CallsOf("SetFontColor"),
              (Calls{"SetFontColor(111111)", std::string("SetFontColor(") + pen3 + ")", "SetFontColor(111111)"}));

    C.calls.clear();
    // "^*" turns the escapes after it into plain text until "^^" ends this: the first "^!" is
    // drawn as two characters, the second makes x bold.
    Out(u"^*^!^^^!x");
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,^)", "TextOut(28,60,!)", "TextOut(36,60,x)"}));
    EXPECT_EQ(Weights(), (std::vector<int>{400, 400, 700}));

    C.calls.clear();
    // "^#" takes the weight back to 400, then "^_", "^-" and "^/" add up, as the flag digits 010,
    // 011 and 111 show.
    Out(u"^!a^#b^_c^-d^/e");
    const Calls fonts = C.CallsOf("SetFont(");
    EXPECT_EQ(fonts, (Calls{"SetFont(20,8,0,700,000,1,F)", "SetFont(20,8,0,400,000,1,F)", "SetFont(20,8,0,400,010,1,F)",
                            "SetFont(20,8,0,400,011,1,F)", "SetFont(20,8,0,400,111,1,F)"}));

    C.calls.clear();
    // The quote after "^\" selects another face and "^&" returns to F. The unknown letter x is
    // swallowed without changing the font, and the bold flag holds throughout.
    Out(u"a^\\\"b^&c^\\xd", 0, kTextBold);
    EXPECT_EQ(C.CallsOf("SetFont("), (Calls{"SetFont(20,8,0,700,000,1,F)", "SetFont(20,8,0,700,000,1,ＭＳ ゴシック)",
                                            "SetFont(20,8,0,700,000,1,F)", "SetFont(20,8,0,700,000,1,F)"}));
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,a)", "TextOut(28,60,b)", "TextOut(36,60,c)", "TextOut(44,60,d)"}));
}

TEST_F(TextRenderTest, CaretsThatAreNoEscapeAreText) {
    const std::pair<std::u16string_view, std::string> cases[] = {
        {u"^$0", "^$0"}, {u"ab^", "ab^"}, {u"^$", "^$"}, {u"a^u", "a^u"}, {u"^^x", "^^x"}, {u"^?", "^?"},
    };
    for (const auto& [text, shown] : cases) {
        C.calls.clear();
        Out(text);
        std::string drawn;
        for (const std::string& call : Glyphs()) {
            // Takes what stands between the last comma and the closing bracket: in
            // "TextOut(20,60,a)" that is 16 - 13 - 2 = 1 character.
            drawn += call.substr(call.rfind(',') + 1, call.size() - call.rfind(',') - 2);
        }
        EXPECT_EQ(drawn, shown) << Utf16ToUtf8(text);
        EXPECT_EQ(Weights(), std::vector<int>(shown.size(), 400)) << Utf16ToUtf8(text);
    }
    C.calls.clear();
    Out(u"a^u^!b");  // a modifier before another escape is text
    EXPECT_EQ(Glyphs(), (Calls{"TextOut(20,60,a)", "TextOut(28,60,^)", "TextOut(36,60,u)", "TextOut(44,60,b)"}));
    EXPECT_EQ(Weights(), (std::vector<int>{400, 400, 400, 700}));
}

// Modified characters: glyphs 10 high and 8 wide from (10, 10), so a
// half-width cell is 8 pixels and a full-width one 16.
TEST_F(TextRenderTest, ModifiersRaiseLowerAndOverlay) {
    struct Case {
        std::u16string_view text;
        double sp;
        Calls glyphs;
        std::string modifiedFont;  // of the last glyph
    };
    const Case cases[] = {
        // Half height on the baseline, in a half cell.
        {u"H^d2O", 0, {"TextOut(20,60,H)", "TextOut(28,70,2)", "TextOut(36,60,O)"}, ""},
        // Raised by half the height: its top meets the top of the x.
        {u"x^u2", 0, {"TextOut(20,60,x)", "TextOut(28,60,2)"}, "SetFont(10,8,0,400,000,1,F)"},
        {u"A^c日", 0, {"TextOut(20,60,A)", "TextOut(28,65,日)"}, "SetFont(10,4,0,400,000,77,F)"},
        // Set over the character before, which P has already passed.
        {u"日^n口", 0, {"TextOut(20,60,日)", "TextOut(20,60,口)"}, "SetFont(20,8,0,400,000,77,F)"},
        {u"日^n口", 2, {"TextOut(20,60,日)", "TextOut(20,60,口)"}, ""},
        {u"A^nB", 0, {"TextOut(20,60,A)", "TextOut(20,60,B)"}, ""},
        {u"A^nB", 2, {"TextOut(20,60,A)", "TextOut(20,60,B)"}, ""},
        {u"日^o小", 0, {"TextOut(20,60,日)", "TextOut(24,65,小)"}, "SetFont(10,4,0,400,000,77,F)"},
        {u"A^oB", 0, {"TextOut(20,60,A)", "TextOut(22,65,B)"}, "SetFont(10,4,0,400,000,1,F)"},
        {u"日^b口", 0, {"TextOut(20,60,日)", "TextOut(24,60,口)"}, ""},
        {u"日^B口", 0, {"TextOut(20,60,日)", "TextOut(23,60,口)"}, ""},
        // Two small half-width characters over the middle of the one before.
        {u"A^wbc", 0, {"TextOut(20,60,A)", "TextOut(20,65,b)", "TextOut(24,65,c)"}, "SetFont(10,4,0,400,000,1,F)"},
        {u"A^wb日", 0, {"TextOut(20,60,A)", "TextOut(22,65,b)", "TextOut(28,60,日)"}, ""},
        // "^w" before a full-width character is text.
        {u"日^w字", 0, {"TextOut(20,60,日)", "TextOut(36,60,^)", "TextOut(44,60,w)", "TextOut(52,60,字)"}, ""},
        // Overlays leave P where it was; raised and lowered ones advance it.
        {u"A^nBC", 0, {"TextOut(20,60,A)", "TextOut(20,60,B)", "TextOut(28,60,C)"}, ""},
        {u"A^uBC", 0, {"TextOut(20,60,A)", "TextOut(28,60,B)", "TextOut(36,60,C)"}, ""},
    };
    // "^o" centres a half-size glyph on the cell before: for 日, 20 + (16 - 8) / 2 = 24 and 60 +
    // (20 - 10) / 2 = 65; for A, 20 + (8 - 4) / 2 = 22. The rows with a spacing of 2 show that an
    // overlay takes back the gap as well as the cell.
    for (const Case& c : cases) {
        C.calls.clear();
        Out(c.text, c.sp);
        EXPECT_EQ(Glyphs(), c.glyphs) << Utf16ToUtf8(c.text) << " sp " << c.sp;
        // Only the last SetFont is compared, so a font is given only in rows that end with the
        // modified character; an empty string skips the check.
        if (!c.modifiedFont.empty()) {
            EXPECT_EQ(C.CallsOf("SetFont(").back(), c.modifiedFont) << Utf16ToUtf8(c.text);
        }
    }
}

}  // namespace
}  // namespace tolva
