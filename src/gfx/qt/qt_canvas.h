#pragma once

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/picture_cut.h"
#include "gfx/qt/cell_font.h"

class QPainter;

namespace tolva {

// The canvas over a QImage, which it turns into Format_RGB32 when it is not.
// One-pixel lines, wide pens, single pixels and bitmaps are written into the
// image directly, which keeps the pixel rules of the canvas exact; fills and
// text go through a QPainter without antialiasing. Fonts need a
// QGuiApplication.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QImage& image);

    void SetPenColor(std::uint32_t color) override { m_penColor = color; }
    std::uint32_t PenColor() const override { return m_penColor; }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void SetPenStyle(PenStyle style) override { m_penStyle = style; }
    void SetPenMode(PenMode mode) override { m_penMode = mode; }
    void SetBrushColor(std::uint32_t color) override { m_brushColor = color; }
    void SetBrushStyle(BrushStyle style) override { m_brushStyle = style; }

    void MoveTo(int x, int y) override { m_pos = {x, y}; }
    void LineTo(int x, int y) override;
    void SetPixel(int x, int y, std::uint32_t color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polyline(std::span<const TPoint> points) override;
    void Polygon(std::span<const TPoint> points) override;

    void SetFont(const FontDesc& font) override;
    void SetFontColor(std::uint32_t color) override { m_fontColor = color; }
    void TextOut(int x, int y, const std::u16string& s) override;
    TextExtent TextSize(const std::u16string& s) override;

    Bitmap CopyPixels() const override;
    void DrawBitmap(int x, int y, const Bitmap& bmp) override;

private:
    bool ThinPen() const { return m_penWidth <= 1; }
    // The pixels of the path through points with the pen's pattern running on
    // from point to point; the final point's pixel only when lastPixel is set.
    void ThinPath(std::span<const TPoint> points, bool lastPixel);
    void SetUp(QPainter& painter) const;
    // The pixels of the wide pen's path.
    QRegion WideOutline(std::span<const TPoint> points, bool closed) const;
    // Pixels in the colour, combined by the pen mode.
    void PaintRegion(const QRegion& region, std::uint32_t color);
    // Brush fills, combined by the pen mode.
    void FillRegion(const QRegion& region);
    // The pixels of the picture the polygon's brush fills.
    QRegion FilledRegion(std::span<const TPoint> points) const;
    void FillPolygon(std::span<const TPoint> points);
    // Where wide pens are cut: the picture and a margin their round ends and
    // joins cannot reach across.
    PixelBox WideBox() const;
    void Fill(int x, int y, int w, int h);

    QImage& m_image;
    std::uint32_t m_penColor = 0x000000;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    PenMode m_penMode = PenMode::Copy;
    std::uint32_t m_brushColor = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    TPoint m_pos;
    CellFont m_font;
    CellFont m_turned;  // full-width glyphs of a vertical-writing face
    bool m_vertical = false;
    int m_escapement = 0;
    std::uint32_t m_fontColor = 0x000000;
    std::vector<TPoint> m_linePixels;  // reused by ThinPath
};

}  // namespace tolva
