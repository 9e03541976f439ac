/*
 * Checks which installed font a face name leads to, and how the canvas sizes, limits and turns
 * glyphs. Face names pass through FontFamilyOf and Qt's own font matching, so the results depend
 * on the fonts of the machine and the tests accept several families. The canvas tests fill a
 * FontDesc, hand it over with SetFont, and then measure with TextSize or draw with TextOut. After
 * a change to the FontDesc they call SetFont again before measuring.
 */
#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx/qt/font_substitutes.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx_qt/gui_app.h"
#include "gfx_qt/image_pixels.h"

namespace tolva {
namespace {

class QtCanvasFontTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // QFontInfo reports the family that was really matched, while QFont only repeats the one asked
    // for.
    static QString ResolvedFamily(const std::u16string& face) { return QFontInfo(QFont(FontFamilyOf(face))).family(); }
};

TEST_F(QtCanvasFontTest, WindowsJapaneseFacesResolveToJapaneseFonts) {
    struct Case {
        std::u16string face;
        QStringList families;
    };
    // One acceptable family is enough, since which of them is found depends on what is installed;
    // their order in the list has no meaning.
    const Case cases[] = {
        {u"ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
        {u"@ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
        {u"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
        {u"MS UI Gothic", {"IPAPGothic", "Noto Sans CJK JP"}},
        {u"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}},
        {u"@ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}},
        {u"ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP"}},
        // Japanese faces not installed here take Japanese stand-ins.
        {u"HGS明朝E", {"IPAMincho", "Noto Serif CJK JP"}},
        {u"HG丸ｺﾞｼｯｸM-PRO", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
        {u"@jw-ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
        // An installed Japanese face stays itself.
        {u"IPAPMincho", {"IPAPMincho"}},
    };
    for (const Case& c : cases) {
        const QString family = ResolvedFamily(c.face);
        EXPECT_TRUE(c.families.contains(family))
            << QString::fromStdU16String(c.face).toStdString() << " -> " << family.toStdString();
    }
}

// Only the leading "@" is dropped. The result is still the Windows name, even where another font
// stands in for it, so the substitute appears only once Qt resolves the family.
TEST_F(QtCanvasFontTest, VerticalFaceNameLosesOnlyItsMark) {
    EXPECT_EQ(FontFamilyOf(u"@ＭＳ ゴシック"), QString::fromStdU16String(u"ＭＳ ゴシック"));
    EXPECT_EQ(FontFamilyOf(u"Tahoma"), QString("Tahoma"));
    EXPECT_EQ(FontFamilyOf(u""), QString());
}

TEST_F(QtCanvasFontTest, CellHeightAndAverageWidthSizeTheGlyphs) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    struct Case {
        int height, width;
        int cell, fullWidth;  // expected cell height and advance of one ideograph
    };
    // The width is the average character width, half of an ideograph's advance: 20 gives 40 and 10
    // gives 20, while the cell height stays 40.
    const Case cases[] = {
        {40, 20, 40, 40},
        {40, 10, 40, 20},
        {40, 40, 40, 80},
        {-400, 0, -1, 400},  // an em height keeps the face's own width
    };
    for (const Case& c : cases) {
        FontDesc font;
        font.height = c.height;
        font.width = c.width;
        font.face = u"ＭＳ ゴシック";
        canvas.SetFont(font);
        const TextExtent size = canvas.TextSize(u"漢");
        // The row with -1 leaves the height unchecked, because an em height does not fix the
        // height of the cell; that depends on the face.
        if (c.cell > 0) {
            EXPECT_NEAR(size.height, c.cell, 1) << c.height << " " << c.width;
        }
        EXPECT_NEAR(size.width, c.fullWidth, 1) << c.height << " " << c.width;
    }
}

TEST_F(QtCanvasFontTest, ExtremeSizesAreKeptWithinWhatTheFontEngineTakes) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    // INT_MIN has no positive counterpart in an int, so a plain negation of the height would
    // overflow.
    const int sizes[] = {INT_MIN, -1, 0, 1, INT_MAX};
    for (const int height : sizes) {
        for (const int width : sizes) {
            FontDesc font;
            font.height = height;
            font.width = width;
            font.escapement = width;
            font.face = u"ＭＳ ゴシック";
            canvas.SetFont(font);
            const TextExtent size = canvas.TextSize(u"漢");
            EXPECT_GT(size.height, 0) << height << " " << width;
            EXPECT_LT(size.height, 40000) << height << " " << width;
            // No pixel is checked here; drawing only has to return for each of the 25
            // combinations.
            canvas.TextOut(0, 0, u"漢");
        }
    }
}

TEST_F(QtCanvasFontTest, VerticalFaceMeasuresLikeItsFace) {
    QImage image = FilledImage(10, 10);
    QtCanvas canvas(image);
    FontDesc font;
    font.height = 30;
    font.width = 15;
    font.face = u"ＭＳ 明朝";
    canvas.SetFont(font);
    const TextExtent plain = canvas.TextSize(u"漢字");
    font.face = u"@ＭＳ 明朝";
    canvas.SetFont(font);
    // Turning a glyph within its cell must not change its measure, so text laid out for the plain
    // face also fits the "@" face.
    EXPECT_EQ(canvas.TextSize(u"漢字"), plain);
}

// Where a glyph's pixels fall: inside its cell, turned with the escapement
// about the cell's upper-left corner, in the font colour.
TEST_F(QtCanvasFontTest, TextSitsInItsCellAndTurnsWithTheEscapement) {
    struct Case {
        // In tenths of a degree.
        int escapement;
        std::u16string face;
        // The unturned cell is 40 x 40 with its corner at (50, 50). Ranges that end at that
        // corner, such as 10..50, hold 41 pixels because they include the corner's own row or
        // column.
        int left, top, right, bottom;  // the turned cell, inclusive
    };
    const Case cases[] = {
        {0, u"ＭＳ ゴシック", 50, 50, 89, 89},
        {900, u"ＭＳ ゴシック", 50, 10, 89, 50},    // a quarter turn counter-clockwise: the text runs upwards
        {1800, u"ＭＳ ゴシック", 10, 10, 50, 50},   // half a turn: leftwards, above the reference row
        {2700, u"@ＭＳ ゴシック", 10, 50, 50, 89},  // vertical writing: downwards, the glyph upright
    };
    for (const Case& c : cases) {
        QImage image = FilledImage(120, 120);
        QtCanvas canvas(image);
        FontDesc font;
        font.height = 40;
        font.width = 20;
        font.escapement = c.escapement;
        font.face = c.face;
        canvas.SetFont(font);
        canvas.SetFontColor(0x0000FF);
        canvas.SetPenMode(PenMode::Xor);  // text is copied whatever the pen mode
        canvas.TextOut(50, 50, u"漢");
        const std::vector<TPoint> ink = PixelsNot(image, kWhite);
        // Without ink the loop below would check nothing and pass.
        ASSERT_GT(ink.size(), 50u) << c.escapement;
        for (const TPoint& p : ink) {
            EXPECT_TRUE(p.x >= c.left && p.x <= c.right && p.y >= c.top && p.y <= c.bottom)
                << c.escapement << ": " << p.x << "," << p.y;
        }
        // Under XOR, red on white would come out as 0xFFFF00, so a pure red pixel shows that the
        // text was copied. One is enough, as smoothed edges mix with the white.
        EXPECT_FALSE(PixelsOf(image, 0x0000FF).empty()) << c.escapement;
    }
}

}  // namespace
}  // namespace tolva
