/*
 * Drives the GDI canvas through its public calls, then reads the result back with CopyPixels and
 * compares single pixels, ink counts or whole pictures with values worked out by hand. Each test
 * makes its own canvases, so pen, brush, font and picture state don't pass from one test to
 * another. PixelAt and PixelsNot do the reading, and the expected lists rely on their row-by-row
 * order. Drawing attributes hold until changed, so every test sets them before the call that is to
 * use them.
 */
#include "gfx/win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/deep_fills.h"
#include "util/encoding.h"

namespace tolva {
namespace {

// Colours are laid out as in a GDI COLORREF, 0xBBGGRR: red sits in the lowest byte, so aqua, which
// is green plus blue, is 0xFFFF00.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kAqua = 0xFFFF00;

// Rows are stored top first without padding: in a picture 6 wide, (1, 2) is element 2 * 6 + 1 =
// 13. There is no range check, so the caller must keep x and y inside the picture.
std::uint32_t PixelAt(const Bitmap& bmp, int x, int y) {
    return bmp.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) + static_cast<std::size_t>(x)];
}

// The pixels of a colour other than `color`, row by row from the top.
std::vector<TPoint> PixelsNot(const Bitmap& bmp, std::uint32_t color) {
    std::vector<TPoint> found;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (PixelAt(bmp, x, y) != color) found.push_back({x, y});
        }
    }
    return found;
}

TEST(GdiCanvasTest, LineToLeavesOutItsEndPixel) {
    GdiCanvas canvas(20, 20);
    canvas.MoveTo(10, 10);
    canvas.LineTo(13, 13);
    // A line of no length has only its end pixel, so it must add nothing to the three pixels of
    // the diagonal.
    canvas.MoveTo(2, 2);
    canvas.LineTo(2, 2);
    EXPECT_EQ(PixelsNot(canvas.CopyPixels(), kWhite), (std::vector<TPoint>{{10, 10}, {11, 11}, {12, 12}}));
}

TEST(GdiCanvasTest, RectangleLeavesOutTheRightAndBottomEdges) {
    GdiCanvas canvas(12, 10);
    canvas.SetBrushColor(kRed);
    // The corners come in reversed, and the box still covers columns 2 to 7 and rows 2 to 5: 6 * 4
    // = 24 pixels, the outer ring in the pen's black and the rest in the brush's red.
    canvas.Rectangle(8, 6, 2, 2);
    const Bitmap bmp = canvas.CopyPixels();
    EXPECT_EQ(PixelsNot(bmp, kWhite).size(), 24u);
    EXPECT_EQ(PixelAt(bmp, 2, 2), kBlack);
    EXPECT_EQ(PixelAt(bmp, 7, 5), kBlack);
    EXPECT_EQ(PixelAt(bmp, 3, 3), kRed);
    EXPECT_EQ(PixelAt(bmp, 6, 4), kRed);
}

TEST(GdiCanvasTest, XorDrawnTwiceRestoresThePicture) {
    GdiCanvas canvas(24, 24);
    Bitmap before{24, 24, {}};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Every pixel gets a colour of its own, so a misplaced one would show. The largest
            // channel value is 23 * 10 = 46 * 5 = 230, which stays within its byte.
            before.pixels.push_back(static_cast<std::uint32_t>(x * 10 | y * 10 << 8 | (x + y) * 5 << 16));
        }
    }
    canvas.DrawBitmap(0, 0, before);
    canvas.SetPenMode(PenMode::Xor);
    canvas.SetPenColor(kAqua);
    canvas.SetBrushColor(0x00FF00);
    // Sets width, styles and brush itself, because the second run must cover exactly the pixels of
    // the first for the two to cancel. Overlaps within a run do no harm, since the order of XORs
    // doesn't matter.
    const auto draw = [&canvas] {
        canvas.SetPenWidth(1);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.Rectangle(2, 2, 20, 15);
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetPenWidth(3);
        canvas.Rectangle(4, 4, 22, 22);
        canvas.SetPenWidth(1);
        canvas.MoveTo(1, 20);
        canvas.LineTo(20, 1);
        canvas.SetPixel(20, 1, kAqua);
    };
    draw();
    EXPECT_NE(canvas.CopyPixels().pixels, before.pixels);
    // Only SetPixel reaches (20, 1): the line ends there and leaves it out, and both rectangles
    // lie below row 1. It therefore shows a single XOR.
    EXPECT_EQ(PixelAt(canvas.CopyPixels(), 20, 1), (PixelAt(before, 20, 1) ^ kAqua));
    draw();
    EXPECT_EQ(canvas.CopyPixels().pixels, before.pixels);
}

TEST(GdiCanvasTest, SolidsLargerThanThePictureAreFilledAtEveryScale) {
    GdiCanvas canvas(deep::kWidth, deep::kHeight);
    deep::ExpectSolidsFilledAtEveryScale(canvas);
}

TEST(GdiCanvasTest, BitmapsAreCopiedWhateverThePenModeAndCutAtTheEdges) {
    GdiCanvas from(6, 5);
    from.SetPixel(1, 2, kRed);
    from.SetPixel(5, 4, kAqua);
    const Bitmap bmp = from.CopyPixels();
    ASSERT_EQ(bmp.width, 6);
    ASSERT_EQ(bmp.height, 5);
    EXPECT_EQ(PixelAt(bmp, 1, 2), kRed);
    EXPECT_EQ(PixelAt(bmp, 5, 4), kAqua);

    GdiCanvas to(8, 8, kBlack);
    to.SetPenMode(PenMode::Xor);
    // Columns 3 to 7 and rows 4 to 7 fit, hence 5 * 4 pixels; source pixel (1, 2) lands on (4, 6),
    // while the aqua one would fall on (8, 8) and is cut off.
    to.DrawBitmap(3, 4, bmp);
    EXPECT_EQ(PixelAt(to.CopyPixels(), 4, 6), kRed);
    EXPECT_EQ(PixelsNot(to.CopyPixels(), kBlack).size(), 5u * 4u);
    to.DrawBitmap(-1, -2, bmp);
    EXPECT_EQ(PixelAt(to.CopyPixels(), 0, 0), kRed);
    const Bitmap drawn = to.CopyPixels();
    // A 4 by 4 bitmap needs 16 pixels and this one holds 15, so nothing of it may be drawn.
    to.DrawBitmap(0, 0, Bitmap{4, 4, std::vector<std::uint32_t>(15, kAqua)});  // short of pixels
    EXPECT_EQ(to.CopyPixels().pixels, drawn.pixels);
}

TEST(GdiCanvasTest, ResizeMakesANewFilledPictureAndKeepsThePen) {
    GdiCanvas canvas(4, 4);
    canvas.SetPenColor(kRed);
    ASSERT_TRUE(canvas.Resize(30, 10, kAqua));
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 10);
    canvas.MoveTo(0, 9);
    // The end x of 30 is one past the last column, so leaving out the end pixel still fills the
    // whole row, 0 to 29.
    canvas.LineTo(30, 9);
    const Bitmap bmp = canvas.CopyPixels();
    EXPECT_EQ(PixelAt(bmp, 29, 9), kRed);
    EXPECT_EQ(PixelsNot(bmp, kAqua).size(), 30u);

    // A zero width fails and leaves an empty picture, on which drawing calls must still be
    // harmless.
    EXPECT_FALSE(canvas.Resize(0, 10));
    EXPECT_EQ(canvas.Width(), 0);
    canvas.LineTo(0, 0);
    canvas.TextOut(0, 0, u"a");
    EXPECT_TRUE(canvas.CopyPixels().pixels.empty());
}

TEST(GdiCanvasTest, BlitCopiesThePicture) {
    GdiCanvas from(10, 10, kRed);
    GdiCanvas to(10, 10);
    from.BlitTo(to.Dc(), 2, 3, 4, 5);
    const std::vector<TPoint> red = PixelsNot(to.CopyPixels(), kWhite);
    ASSERT_EQ(red.size(), 20u);
    // Being in row order, the first and last pixels give the corners of the target: 4 columns from
    // 2 and 5 rows from 3.
    EXPECT_EQ(red.front(), (TPoint{2, 3}));
    EXPECT_EQ(red.back(), (TPoint{5, 7}));
}

// Kana and kanji show as glyphs, not as the box of a missing glyph, in the
// faces drawings and dialogs name, in a maker's face that is not installed,
// whatever the character set: the test prefix maps and links the faces as
// Japanese Windows has them.
TEST(GdiCanvasTest, JapaneseFacesShowGlyphsNotBoxes) {
    const std::u16string faces[] = {u"ＭＳ ゴシック", u"@ＭＳ ゴシック",  u"ＭＳ 明朝",
                                    u"@ＭＳ 明朝",    u"ＭＳ Ｐゴシック", u"MS UI Gothic",
                                    u"Tahoma",        u"HGS明朝E",        u"@jw-ゴシック"};
    const auto draw = [](const FontDesc& font, const std::u16string& s) {
        GdiCanvas canvas(40, 40);
        canvas.SetFont(font);
        canvas.TextOut(4, 4, s);
        return canvas.CopyPixels().pixels;
    };
    for (const std::u16string& face : faces) {
        for (const int charSet : {1, 77, 128}) {
            FontDesc font;
            font.height = 30;
            font.charSet = charSet;
            font.face = face;
            const std::vector<std::uint32_t> kan = draw(font, u"漢");
            const std::string what = Utf16ToUtf8(face) + " " + std::to_string(charSet);
            // Missing glyphs would all look like the same box, so two different kanji would give
            // equal pictures.
            EXPECT_NE(kan, draw(font, u"字")) << what;
            EXPECT_NE(kan, draw(font, u"\uE000")) << what;  // no font has a glyph for it
            EXPECT_NE(draw(font, u"か"), draw(font, u"\uE000")) << what;
        }
    }
}

// The Japanese faces the drawings name are asked for as named; the test
// prefix maps them to installed fonts.
TEST(GdiCanvasTest, TextSitsInItsCellAndTurnsWithTheEscapement) {
    struct Case {
        int escapement;
        std::u16string face;
        int left, top, right, bottom;  // the turned cell, inclusive
    };
    // The 40 by 40 cell turns counter-clockwise about (50, 50), in tenths of a degree. At 900 its
    // width runs upwards from row 50 to row 10 while its height runs right from column 50.
    const Case cases[] = {
        {0, u"ＭＳ ゴシック", 50, 50, 89, 89},
        {900, u"ＭＳ ゴシック", 50, 10, 89, 50},
        {1800, u"ＭＳ ゴシック", 10, 10, 50, 50},
        // Vertical writing: the line runs downwards, the glyph stands upright.
        {2700, u"@ＭＳ ゴシック", 10, 50, 50, 89},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(120, 120);
        FontDesc font;
        font.height = 40;
        font.width = 20;
        font.escapement = c.escapement;
        font.face = c.face;
        canvas.SetFont(font);
        canvas.SetFontColor(kRed);
        canvas.SetPenMode(PenMode::Xor);
        EXPECT_EQ(canvas.TextSize(u"漢").height, 40);
        canvas.TextOut(50, 50, u"漢");
        const Bitmap bmp = canvas.CopyPixels();
        const std::vector<TPoint> ink = PixelsNot(bmp, kWhite);
        // Without enough ink the loop below would pass on a blank picture.
        ASSERT_GT(ink.size(), 50u) << c.escapement;
        for (const TPoint& p : ink) {
            EXPECT_TRUE(p.x >= c.left && p.x <= c.right && p.y >= c.top && p.y <= c.bottom)
                << c.escapement << ": " << p.x << "," << p.y;
        }
        // Pure red shows that text ignores the pen mode: XORed onto white, red would come out as
        // 0xFFFF00.
        EXPECT_TRUE(std::count(bmp.pixels.begin(), bmp.pixels.end(), kRed) > 0) << c.escapement;
    }
}

}  // namespace
}  // namespace tolva
