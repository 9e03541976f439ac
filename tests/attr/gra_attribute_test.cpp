/*
 * Compares the getters of TgraAttribute with literal tables for pens, layers, mode switches and
 * line types. The tests work on local objects, so no setting leaks from one test to the next; the
 * last one alone writes to the shared GraAtt and checks that ConfigureGraAtt puts it back. Pens
 * are addressed in two ways: by pen number, and by the table index that the methods with a
 * trailing underscore take. Pen colours depend on the order of calls, since SetBackColor chooses
 * the background and SetDefaultColor then loads the colours that go with it.
 */
#include "attr/gra_attribute.h"

#include "attr/color.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace tolva {
namespace {

constexpr std::uint32_t kWhite = RgbColor(0xFF, 0xFF, 0xFF);
constexpr std::uint32_t kBlack = RgbColor(0x00, 0x00, 0x00);

// Red 0x12 lands in bits 0 to 7, green 0x34 in bits 8 to 15 and blue 0x56 in bits 16 to 23. This
// is the reverse of the usual 0xRRGGBB notation, so a colour written as a plain hex literal would
// swap red and blue.
TEST(ColorTest, RedInTheLowestByte) { EXPECT_EQ(RgbColor(0x12, 0x34, 0x56), 0x00563412u); }

// The table packs two ranges of pens without the hole between them: 1 to 9 become 0 to 8, and 101
// to 356 become 9 to 264, which is the pen number less 92. Other numbers give -1, including both
// ends of the int range, where careless arithmetic could wrap into a valid index.
TEST(ColIndexTest, PenNumbersToTableIndex) {
    struct Case {
        int pen;
        int index;
    };
    const Case cases[] = {
        {0, -1},    {1, 0},    {9, 8},   {10, -1},      {100, -1},     {101, 9},
        {356, 264}, {357, -1}, {-1, -1}, {INT_MIN, -1}, {INT_MAX, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TgraAttribute::ColIndex(c.pen), c.index) << "pen " << c.pen;
    }
}

// What one pen should hold after the defaults are loaded. The colour depends on the background;
// width and ten are checked on the white background.
struct PenDefault {
    int pen;
    std::uint32_t onWhite;
    std::uint32_t onBlack;
    double width;
    double ten;
};

// Pens 118 to 355 have no row here. The black-background test covers their colour with a loop of
// its own, while their white-background values go unchecked. Some pens, such as 5 and 102, keep
// one colour on both backgrounds.
const PenDefault kPenDefaults[] = {
    {1, RgbColor(0x00, 0xC0, 0xC0), RgbColor(0x00, 0xFF, 0xFF), 0.1, 0.2},
    {2, kBlack, kWhite, 0.15, 0.3},
    {3, RgbColor(0x00, 0xC0, 0x00), RgbColor(0x00, 0xFF, 0x00), 0.2, 0.4},
    {4, RgbColor(0xC0, 0xC0, 0x00), RgbColor(0xFF, 0xFF, 0x00), 0.25, 0.5},
    {5, RgbColor(0xC0, 0x00, 0xC0), RgbColor(0xC0, 0x00, 0xC0), 0.3, 0.5},
    {6, RgbColor(0x00, 0x00, 0xFF), RgbColor(0x20, 0x20, 0xFF), 0.35, 0.5},
    {7, RgbColor(0x00, 0x80, 0x80), RgbColor(0x00, 0x80, 0x80), 0.4, 0.5},
    {8, RgbColor(0xFF, 0x00, 0x80), RgbColor(0xA0, 0x00, 0x00), 0.5, 0.5},
    {9, RgbColor(0xFF, 0x80, 0xFF), RgbColor(0xC0, 0x80, 0x80), 0.01, 0.2},
    {101, kBlack, kWhite, 0.18, 0.2},
    {102, RgbColor(0xFF, 0x00, 0x00), RgbColor(0xFF, 0x00, 0x00), 0.18, 0.2},
    {103, RgbColor(0x00, 0xFF, 0x00), RgbColor(0x00, 0xFF, 0x00), 0.18, 0.2},
    {104, RgbColor(0x00, 0x00, 0xFF), RgbColor(0x00, 0x00, 0xFF), 0.18, 0.2},
    {105, RgbColor(0xFF, 0xFF, 0x00), RgbColor(0xFF, 0xFF, 0x00), 0.18, 0.2},
    {106, RgbColor(0xFF, 0x00, 0xFF), RgbColor(0xFF, 0x00, 0xFF), 0.18, 0.2},
    {107, RgbColor(0x00, 0xFF, 0xFF), RgbColor(0x00, 0xFF, 0xFF), 0.18, 0.2},
    {108, kBlack, kWhite, 0.18, 0.2},
    {109, RgbColor(0xC0, 0x00, 0x80), RgbColor(0xC0, 0x00, 0x80), 0.18, 0.2},
    {110, RgbColor(0xC0, 0x80, 0x40), RgbColor(0xC0, 0x80, 0x40), 0.18, 0.2},
    {111, RgbColor(0xFF, 0x80, 0x00), RgbColor(0xFF, 0x80, 0x00), 0.18, 0.2},
    {112, RgbColor(0x80, 0xC0, 0x80), RgbColor(0x80, 0xC0, 0x80), 0.18, 0.2},
    {113, RgbColor(0x00, 0x80, 0xFF), RgbColor(0x00, 0x80, 0xFF), 0.18, 0.2},
    {114, RgbColor(0x80, 0x40, 0xFF), RgbColor(0x80, 0x40, 0xFF), 0.18, 0.2},
    {115, RgbColor(0xC0, 0xC0, 0xC0), RgbColor(0xC0, 0xC0, 0xC0), 0.18, 0.2},
    {116, RgbColor(0x80, 0x80, 0x80), RgbColor(0x80, 0x80, 0x80), 0.18, 0.2},
    {117, kBlack, kWhite, 0.18, 0.2},
    {356, kBlack, kWhite, 0.18, 0.2},
};

// A new object must already hold the white-background defaults, so SetDefaultColor is deliberately
// not called here.
TEST(PenTableTest, DefaultsOnWhiteBackground) {
    const TgraAttribute a;
    for (const PenDefault& p : kPenDefaults) {
        EXPECT_EQ(a.GetAttrColcol(p.pen), p.onWhite) << "pen " << p.pen;
        EXPECT_DOUBLE_EQ(a.GetAttrColwid(p.pen), p.width) << "pen " << p.pen;
        EXPECT_DOUBLE_EQ(a.GetAttrColten(p.pen), p.ten) << "pen " << p.pen;
    }
}

// The background has to be set before SetDefaultColor, which loads the pen colours for the
// background current at that moment.
TEST(PenTableTest, DefaultsOnBlackBackground) {
    TgraAttribute a;
    a.SetBackColor(1);
    a.SetDefaultColor();
    for (const PenDefault& p : kPenDefaults) {
        EXPECT_EQ(a.GetAttrColcol(p.pen), p.onBlack) << "pen " << p.pen;
    }
    for (int pen = 117; pen <= 356; ++pen) {
        EXPECT_EQ(a.GetAttrColcol(pen), kWhite) << "pen " << pen;
    }
}

// SetBackColor switches the background and foreground at once but leaves the stored pens as they
// were. Pen 2 therefore stays black on the now black background until SetDefaultColor is called.
TEST(PenTableTest, BackgroundChangeAloneKeepsPenColours) {
    TgraAttribute a;
    a.SetBackColor(1);
    EXPECT_EQ(a.GetBackColorNo(), 1);
    EXPECT_EQ(a.GetBackColor(), kBlack);
    EXPECT_EQ(a.GetForeColor(), kWhite);
    EXPECT_EQ(a.GetAttrColcol(2), kBlack);
    EXPECT_EQ(a.GetAttrColcol(117), kBlack);
}

TEST(PenTableTest, UnknownBackgroundNumberChangesNothing) {
    // The object starts on background 1, not the initial 0, so that falling back to 0 on an
    // unknown number would show up as a change.
    for (int n : {2, -1, 100}) {
        TgraAttribute a;
        a.SetBackColor(1);
        a.SetDefaultColor();
        a.SetBackColor(n);
        EXPECT_EQ(a.GetBackColorNo(), 1) << n;
        EXPECT_EQ(a.GetBackColor(), kBlack) << n;
        EXPECT_EQ(a.GetForeColor(), kWhite) << n;
        // Reloading the pens shows that the number used for choosing colours is still 1: pen 1
        // gets 0x00, 0xFF, 0xFF and not the white-background 0x00, 0xC0, 0xC0.
        a.SetDefaultColor();
        EXPECT_EQ(a.GetAttrColcol(1), RgbColor(0x00, 0xFF, 0xFF)) << n;
        EXPECT_EQ(a.GetAttrColcol(2), kWhite) << n;
    }
}

// A missing pen reads as the background colour with width 0.0 and ten 0.1, so callers get usable
// values instead of an error. The indexes -1 and 265 lie just outside the valid 0 to 264.
TEST(PenTableTest, PenWithoutEntryGivesDefaults) {
    TgraAttribute a;
    for (int pen : {0, 10, 100, 357, -5}) {
        EXPECT_EQ(a.GetAttrColcol(pen), kWhite) << pen;
        EXPECT_EQ(a.GetAttrColwid(pen), 0.0) << pen;
        EXPECT_EQ(a.GetAttrColten(pen), 0.1) << pen;
    }
    for (int n : {-1, 265}) {
        EXPECT_EQ(a.GetAttrColcol_(n), kWhite) << n;
        EXPECT_EQ(a.GetAttrColwid_(n), 0.0) << n;
        EXPECT_EQ(a.GetAttrColten_(n), 0.1) << n;
    }
    // The colour given for a missing pen follows the background immediately, without
    // SetDefaultColor, because it is not a stored pen colour.
    a.SetBackColor(1);
    EXPECT_EQ(a.GetAttrColcol(10), kBlack);
}

// The overloads differ in argument count and in whether the second argument is an integer colour
// or a double width. A call such as SetAttrCol(1, 0.7) must reach the width and not be converted
// to a colour. The "jn" cases address pen 1 by number and the "n" cases reach the same entry
// through index 0.
TEST(PenTableTest, EachSetterChangesOnlyItsFields) {
    const std::uint32_t red = RgbColor(0xFF, 0, 0);
    const TjwvColor before{RgbColor(0x00, 0xC0, 0xC0), 0.1, 0.2};  // pen 1
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*set)(TgraAttribute&);
        TjwvColor expected;
    };
    const Case cases[] = {
        {"jn col wid ten", [](TgraAttribute& a) { a.SetAttrCol(1, RgbColor(0xFF, 0, 0), 0.7, 0.9); }, {red, 0.7, 0.9}},
        {"jn col wid", [](TgraAttribute& a) { a.SetAttrCol(1, RgbColor(0xFF, 0, 0), 0.7); }, {red, 0.7, before.ten_r}},
        {"jn col", [](TgraAttribute& a) { a.SetAttrCol(1, RgbColor(0xFF, 0, 0)); }, {red, before.width, before.ten_r}},
        {"jn wid ten", [](TgraAttribute& a) { a.SetAttrCol(1, 0.7, 0.9); }, {before.color, 0.7, 0.9}},
        {"jn wid", [](TgraAttribute& a) { a.SetAttrCol(1, 0.7); }, {before.color, 0.7, before.ten_r}},
        {"n col wid ten", [](TgraAttribute& a) { a.SetAttrCol_(0, RgbColor(0xFF, 0, 0), 0.7, 0.9); }, {red, 0.7, 0.9}},
        {"n col wid", [](TgraAttribute& a) { a.SetAttrCol_(0, RgbColor(0xFF, 0, 0), 0.7); }, {red, 0.7, before.ten_r}},
        {"n col", [](TgraAttribute& a) { a.SetAttrCol_(0, RgbColor(0xFF, 0, 0)); }, {red, before.width, before.ten_r}},
        {"n wid ten", [](TgraAttribute& a) { a.SetAttrCol_(0, 0.7, 0.9); }, {before.color, 0.7, 0.9}},
        {"n wid", [](TgraAttribute& a) { a.SetAttrCol_(0, 0.7); }, {before.color, 0.7, before.ten_r}},
    };
    for (const Case& c : cases) {
        TgraAttribute a;
        c.set(a);
        EXPECT_EQ(a.GetAttrColcol(1), c.expected.color) << c.name;
        EXPECT_EQ(a.GetAttrColwid(1), c.expected.width) << c.name;
        EXPECT_EQ(a.GetAttrColten(1), c.expected.ten_r) << c.name;
        // Pen 2 is the neighbouring entry; it must keep its defaults whichever setter ran.
        EXPECT_EQ(a.GetAttrColcol(2), kBlack) << c.name;
        EXPECT_EQ(a.GetAttrColwid(2), 0.15) << c.name;
    }
}

// Writes through one scheme and reads through the other, at the last entry (356 less 92 is 264)
// and at the first one after the hole (101 less 92 is 9).
TEST(PenTableTest, PenNumberAndIndexAddressTheSameEntry) {
    TgraAttribute a;
    a.SetAttrCol(356, RgbColor(1, 2, 3), 0.5, 0.6);
    EXPECT_EQ(a.GetAttrColcol_(264), RgbColor(1, 2, 3));
    a.SetAttrCol_(9, RgbColor(4, 5, 6));
    EXPECT_EQ(a.GetAttrColcol(101), RgbColor(4, 5, 6));
}

// Compares the whole table with an untouched object, so a number clamped to the nearest entry
// instead of being dropped would be noticed as well.
TEST(PenTableTest, SettersIgnoreMissingEntries) {
    TgraAttribute a;
    a.SetAttrCol(10, RgbColor(1, 2, 3), 0.5, 0.6);
    a.SetAttrCol(357, 0.5);
    a.SetAttrCol_(-1, RgbColor(1, 2, 3));
    a.SetAttrCol_(265, 0.5, 0.6);
    const TgraAttribute fresh;
    for (int n = 0; n < TgraAttribute::jwvColN; ++n) {
        EXPECT_EQ(a.GetAttrColcol_(n), fresh.GetAttrColcol_(n)) << n;
        EXPECT_EQ(a.GetAttrColwid_(n), fresh.GetAttrColwid_(n)) << n;
        EXPECT_EQ(a.GetAttrColten_(n), fresh.GetAttrColten_(n)) << n;
    }
}

// A layer index is 16 times the group plus the layer within it: 26 is 1 * 16 + 10, shown as [1]
// and (A), and 175 is 10 * 16 + 15, shown as [A] and (F). The prefix with its trailing space is
// present even when no name has been set.
TEST(LayerTableTest, DefaultsShowDigitsInUpperCaseHex) {
    const TgraAttribute a;
    struct Case {
        int n;
        const char16_t* gna;
        const char16_t* nam;
    };
    const Case cases[] = {
        {0, u"[0] ", u"(0) "},
        {26, u"[1] ", u"(A) "},
        {175, u"[A] ", u"(F) "},
        {255, u"[F] ", u"(F) "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.GetAttrLayerGName(c.n), c.gna) << c.n;
        EXPECT_EQ(a.GetAttrLayerName(c.n), c.nam) << c.n;
    }
    for (int n = 0; n < TgraAttribute::jwvLayN; ++n) {
        EXPECT_EQ(a.GetAttrLayerState(n), 1) << n;
        EXPECT_EQ(a.GetAttrLayerScale(n), 1.0) << n;
    }
}

TEST(LayerTableTest, SetAttrLayerNormalisesStateScaleAndNames) {
    TgraAttribute a;
    // State 5 and scale 0.0 are both unacceptable and become 1 and 1.0, while the names are still
    // stored behind their prefixes.
    a.SetAttrLayer(26, 5, 0.0, u"A", u"B");
    int st = 0;
    double sc = 0.0;
    std::u16string g;
    std::u16string l;
    ASSERT_TRUE(a.GetAttrLayer(26, st, sc, g, l));
    EXPECT_EQ(st, 1);
    EXPECT_EQ(sc, 1.0);
    EXPECT_EQ(g, u"[1] A");
    EXPECT_EQ(l, u"(A) B");

    a.SetAttrLayer(255, 2, 50.0, u"通り芯", u"壁");
    EXPECT_EQ(a.GetAttrLayerGName(255), u"[F] 通り芯");
    EXPECT_EQ(a.GetAttrLayerName(255), u"(F) 壁");
    EXPECT_EQ(a.GetAttrLayerState(255), 2);
    EXPECT_EQ(a.GetAttrLayerScale(255), 50.0);
}

// States 1 to 3 and positive scales, however small, are kept; anything else becomes 1 or 1.0. NaN
// needs its own case because each ordered comparison with it is false, so a test for "zero or
// less" would let it through.
TEST(LayerTableTest, StateAndScaleRules) {
    struct Case {
        int st;
        double sc;
        int expectedSt;
        double expectedSc;
    };
    const Case cases[] = {
        {1, 2.5, 1, 2.5},  {2, 100.0, 2, 100.0}, {3, 1e-9, 3, 1e-9},
        {0, -1.0, 1, 1.0}, {4, 0.0, 1, 1.0},     {-3, std::numeric_limits<double>::quiet_NaN(), 1, 1.0},
    };
    for (const Case& c : cases) {
        TgraAttribute a;
        // Without name arguments the group name is the bare prefix, which the third check below
        // confirms.
        a.SetAttrLayer(3, c.st, c.sc);
        EXPECT_EQ(a.GetAttrLayerState(3), c.expectedSt) << c.st;
        EXPECT_EQ(a.GetAttrLayerScale(3), c.expectedSc) << c.sc;
        EXPECT_EQ(a.GetAttrLayerGName(3), u"[0] ");
        a.SetAttrLayer(4, c.st);
        EXPECT_EQ(a.GetAttrLayerState(4), c.expectedSt) << c.st;
        EXPECT_EQ(a.GetAttrLayerScale(4), 1.0);
    }
}

// The single-value getters answer a bad index with state 1, scale 1.0 and an empty name that lacks
// even the prefix. GetAttrLayer instead returns false and leaves its four output arguments alone,
// which the 7s and the letters make visible.
TEST(LayerTableTest, IndexOutsideTheTable) {
    TgraAttribute a;
    for (int n : {-1, 256, INT_MIN}) {
        a.SetAttrLayer(n, 3, 5.0, u"x", u"y");
        a.SetAttrLayer(n, 3, 5.0);
        a.SetAttrLayer(n, 3);
        EXPECT_EQ(a.GetAttrLayerState(n), 1) << n;
        EXPECT_EQ(a.GetAttrLayerScale(n), 1.0) << n;
        EXPECT_EQ(a.GetAttrLayerGName(n), u"") << n;
        EXPECT_EQ(a.GetAttrLayerName(n), u"") << n;
        int st = 7;
        double sc = 7.0;
        std::u16string g = u"g";
        std::u16string l = u"l";
        EXPECT_FALSE(a.GetAttrLayer(n, st, sc, g, l));
        EXPECT_EQ(st, 7);
        EXPECT_EQ(sc, 7.0);
        EXPECT_EQ(g, u"g");
        EXPECT_EQ(l, u"l");
    }
    // State 3 was offered for the bad indexes, so a 3 in here would mean that a write had landed
    // on a real layer.
    for (int n = 0; n < TgraAttribute::jwvLayN; ++n) {
        EXPECT_EQ(a.GetAttrLayerState(n), 1) << n;
    }
}

TEST(ModeTest, CreationAndModeAccessors) {
    TgraAttribute a;
    EXPECT_FALSE(a.GetDisplayMode());
    // These start at 0 so that the -1 read back proves the call writes its outputs even when it
    // returns false.
    int sk0 = 0;
    int sk1 = 0;
    int sk2 = 0;
    EXPECT_FALSE(a.GetPrintMode(sk0, sk1, sk2));
    EXPECT_EQ(sk0, -1);
    EXPECT_EQ(sk1, -1);
    EXPECT_EQ(sk2, -1);
    EXPECT_EQ(a.GetBackColorNo(), 0);
    EXPECT_EQ(a.GetGrayColor(), RgbColor(0x80, 0x80, 0x80));
    EXPECT_EQ(a.GetDispHojo(), 0);
    EXPECT_EQ(a.GetDispKijun(), 0);
    EXPECT_TRUE(a.DisplayHatch);
    EXPECT_TRUE(a.DisplayHasen);

    a.SetDisplayMode(true);
    a.SetPrintMode(true, 1, 2, 3);
    // The two switches are stored as 0 or 1: -7 and 2 both read back as 1.
    a.SetDispHojo(-7);
    a.SetDispKijun(2);
    EXPECT_TRUE(a.GetDisplayMode());
    EXPECT_TRUE(a.GetPrintMode(sk0, sk1, sk2));
    EXPECT_EQ(sk0, 1);
    EXPECT_EQ(sk1, 2);
    EXPECT_EQ(sk2, 3);
    EXPECT_EQ(a.GetDispHojo(), 1);
    EXPECT_EQ(a.GetDispKijun(), 1);

    a.DataInit();
    EXPECT_FALSE(a.GetDisplayMode());
    EXPECT_FALSE(a.GetPrintMode(sk0, sk1, sk2));
    EXPECT_EQ(a.GetDispHojo(), 1) << "DataInit leaves the auxiliary switch alone";
    EXPECT_EQ(a.GetDispKijun(), 1) << "DataInit leaves the reference switch alone";
}

TEST(LineTypeTest, SolidFirstAndPeriodIsThePatternSum) {
    const TgraAttribute a;
    TjwvLtype t;
    ASSERT_TRUE(a.GetAttrLtype(0, t));
    EXPECT_EQ(t.seg, 0);
    for (int n = 0; n < TgraAttribute::jwvTypN; ++n) {
        ASSERT_TRUE(a.GetAttrLtype(n, t));
        // These bounds are asserted, not just expected, because the loop below indexes pa with seg
        // as its limit.
        ASSERT_GE(t.seg, 0);
        ASSERT_LE(t.seg, 32);
        double sum = 0.0;
        for (int k = 0; k < t.seg; ++k) {
            EXPECT_GT(t.pa[k], 0.0) << n;
            sum += t.pa[k];
        }
        // For the solid type, with no segments, the sum is 0 and so the period must be 0 too.
        EXPECT_DOUBLE_EQ(t.pit, sum) << n;
    }
    ASSERT_TRUE(a.GetAttrLtype(1, t));
    EXPECT_GT(t.seg, 0) << "line type 2 is dashed";
    // The 99 shows that a failed lookup leaves the caller's struct untouched.
    t.seg = 99;
    EXPECT_FALSE(a.GetAttrLtype(50, t));
    EXPECT_FALSE(a.GetAttrLtype(-1, t));
    EXPECT_EQ(t.seg, 99);
}

// Each value set first differs from the one expected after ConfigureGraAtt, so no check can pass
// merely because nothing happened. The start state is not that of a new object: the switch read by
// GetDispHojo is 1 here but 0 after construction.
TEST(GraAttTest, ConfigureRestoresTheStartState) {
    GraAtt.SetBackColor(1);
    GraAtt.SetDefaultColor();
    GraAtt.SetAttrLayer(5, 3);
    GraAtt.SetDispHojo(0);
    GraAtt.SetDispKijun(1);
    GraAtt.SetGrayColor(0u);
    GraAtt.DisplayHatch = false;
    GraAtt.SetDisplayMode(true);

    ConfigureGraAtt();

    EXPECT_FALSE(GraAtt.GetDisplayMode());
    EXPECT_EQ(GraAtt.GetBackColorNo(), 0);
    EXPECT_EQ(GraAtt.GetBackColor(), kWhite);
    EXPECT_EQ(GraAtt.GetAttrColcol(2), kBlack);
    EXPECT_EQ(GraAtt.GetAttrLayerState(5), 1);
    EXPECT_EQ(GraAtt.GetDispHojo(), 1);
    EXPECT_EQ(GraAtt.GetDispKijun(), 0);
    EXPECT_EQ(GraAtt.GetGrayColor(), RgbColor(0x80, 0x80, 0x80));
    EXPECT_TRUE(GraAtt.DisplayHatch);
}

}  // namespace
}  // namespace tolva
