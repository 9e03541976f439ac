#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolva {

// A pixel position, counted from the top-left corner with y downwards.
struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The primitives never hand a canvas a coordinate beyond this magnitude, so a
// canvas can take differences of coordinates in int and products of them in
// 64 bits without overflow; a figure that would need more is not drawn.
inline constexpr int kPixelLimit = 1 << 29;

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// Copy paints the pen colour; Xor combines it bit by bit with what is there,
// so drawing the same figure twice restores the picture.
enum class PenMode { Copy, Xor };

enum class BrushStyle { Solid, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross, Clear };

// A font as the host's platform describes it. Sizes are pixels.
struct FontDesc {
    int height = 0;      // > 0 cell height (ascent + descent), < 0 em height, 0 the face's default
    int width = 0;       // average character width; 0 keeps the face's own proportions
    int escapement = 0;  // direction of the text, tenths of a degree counter-clockwise
    int weight = 400;    // 400 regular, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;      // 1 default, 128 Japanese
    std::u16string face;  // a leading "@" names the face's vertical-writing variant
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

struct TextExtent {
    int width = 0;   // advance of the text along its line
    int height = 0;  // cell height of the font
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// A copy of canvas pixels, colours 0x00BBGGRR, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The surface every picture of the preview is drawn on. It offers what the
// renderers and the window need and nothing more; colours are 0x00BBGGRR.
//
// Pixel rules, those of the host's platform:
// - A line from a to b leaves out b, so consecutive lines of a path meet
//   without drawing a pixel twice; a one-pixel line from a point to itself
//   draws nothing.
// - A pen of width 0 or 1 draws one-pixel lines; its styles are pixel patterns
//   that run on along a polyline and start afresh with each LineTo. Wider pens
//   draw solid whatever their style, with round ends and joins: a wide line
//   from a point to itself is the round end alone.
// - While the brush is solid, the gaps of a styled pen show the brush colour;
//   otherwise they leave the picture as it is.
// - Rectangle (x1, y1, x2, y2) covers the columns min(x1, x2) .. max(x1, x2) - 1
//   and the rows min(y1, y2) .. max(y1, y2) - 1: the right and bottom edges are
//   left out. The pen draws the outermost ring of those pixels and the brush
//   the rest; with a clear pen the brush covers the ring's left and top sides
//   too, but not its right and bottom ones. A one-pixel pen runs round the
//   ring as one closed path from the top-right corner leftwards: the line of
//   a rectangle one pixel wide goes there and back, and a rectangle of a
//   single pixel draws nothing.
// - Polygons are outlined with the pen, closed back to the first point, and
//   filled with the brush, alternate (even-odd) rule.
// - Pen and brush drawing honour the pen mode; text and bitmaps are copied.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(std::uint32_t color) = 0;
    virtual std::uint32_t PenColor() const = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetPenMode(PenMode mode) = 0;
    virtual void SetBrushColor(std::uint32_t color) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;

    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;
    // One pixel in the given colour, combined by the pen mode.
    virtual void SetPixel(int x, int y, std::uint32_t color) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Polyline(std::span<const TPoint> points) = 0;
    virtual void Polygon(std::span<const TPoint> points) = 0;

    virtual void SetFont(const FontDesc& font) = 0;
    virtual void SetFontColor(std::uint32_t color) = 0;
    // Draws s with the upper-left corner of its first cell at (x, y), turned
    // about that point by the font's escapement; the background shows through.
    virtual void TextOut(int x, int y, const std::u16string& s) = 0;
    // Unturned size of s in the current font.
    virtual TextExtent TextSize(const std::u16string& s) = 0;

    // All pixels of the canvas.
    virtual Bitmap CopyPixels() const = 0;
    // Puts bmp with its top-left corner at (x, y); what falls outside is dropped.
    virtual void DrawBitmap(int x, int y, const Bitmap& bmp) = 0;
};

}  // namespace tolva
