#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/picture_cut.h"
#include "util/windows_api.h"

namespace tolva {

// The canvas over a memory device context with a 32-bit top-down DIB section,
// so that GDI draws the picture and its pixels can still be read and written
// directly. Pens, brushes and fonts are GDI objects made from the canvas's
// settings when a drawing call first needs them. The window keeps one as
// large as its paint box and copies it to the screen with BlitTo.
class GdiCanvas final : public Canvas {
public:
    // A width × height picture filled with fill (0x00BBGGRR). When the
    // system has no memory for it the canvas is empty (0 × 0) and draws
    // nothing.
    GdiCanvas(int width, int height, std::uint32_t fill = 0xFFFFFF);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A new picture of the given size filled with fill; pen, brush, font and
    // position stay. False, leaving an empty canvas, when there is no memory.
    bool Resize(int width, int height, std::uint32_t fill = 0xFFFFFF);

    // The memory device context with the picture, pen, brush and font
    // selected, for what the canvas does not offer (a blit of its own, a
    // reference drawing); a caller leaves its objects and modes as it
    // found them, and may move the current position.
    HDC Dc() const;
    // The picture's rows from the top, Width() pixels 0x00RRGGBB each (the
    // DIB's own layout), once GDI has finished drawing; null when empty.
    const std::uint32_t* Pixels() const;
    // Copies the picture's pixels of columns x .. x + w - 1 and rows
    // y .. y + h - 1 to the same place of target (a window's DC).
    void BlitTo(HDC target, int x, int y, int w, int h) const;
    void BlitTo(HDC target) const { BlitTo(target, 0, 0, m_width, m_height); }

    void SetPenColor(std::uint32_t color) override;
    std::uint32_t PenColor() const override { return m_penColor; }
    void SetPenWidth(int width) override;
    void SetPenStyle(PenStyle style) override;
    void SetPenMode(PenMode mode) override;
    void SetBrushColor(std::uint32_t color) override;
    void SetBrushStyle(BrushStyle style) override;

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
    bool MakePicture(int width, int height, std::uint32_t fill);
    void FreePicture();
    // Row y of the picture, pixels 0x00RRGGBB; GDI must have finished drawing.
    std::uint32_t* Row(int y) const;
    // Makes and selects what a pen or brush drawing call needs; false when
    // there is nothing to draw on.
    bool PrepareToDraw();
    void Mix(int rop, int bkMode);
    HPEN PenOfSettings();
    void ForgetPens();
    void ReleaseBrush();
    HFONT Font();
    bool ThinPen() const { return m_penWidth <= 1; }
    // A one-pixel pen's path drawn pixel by pixel into the picture.
    void ThinPath(std::span<const TPoint> points);
    void WidePathInPieces(std::span<const TPoint> points);
    // Where wide pens and figures are cut: the picture and a margin the
    // round ends and joins of the pen cannot reach across.
    PixelBox WideBox() const;
    // The brush over the rectangles of the picture, combined by the mix mode.
    void FillThrough(const std::vector<PixelRect>& rects);
    void GdiLine(TPoint from, TPoint to) const;
    // GDI finished, before pixels are read or written directly.
    void Settle() const;

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;

    std::uint32_t m_penColor = 0x000000;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    PenMode m_penMode = PenMode::Copy;
    std::uint32_t m_brushColor = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    TPoint m_pos;
    FontDesc m_fontDesc;
    std::uint32_t m_fontColor = 0x000000;

    // What the canvas last set in the device context.
    mutable TPoint m_dcPos;  // GDI's current position
    // GDI may still be drawing: pixels are touched only after a flush.
    mutable bool m_gdiDrew = false;
    int m_rop = 0;
    std::uint32_t m_bkColor = 0xFFFFFFFF;
    int m_bkMode = 0;

    struct CachedPen {
        std::uint32_t color;
        int width;
        PenStyle style;
        HPEN pen;
    };
    static constexpr std::size_t kPensKept = 16;
    std::vector<CachedPen> m_pens;
    HPEN m_pen = nullptr;  // the selected pen of the settings; null until needed
    HBRUSH m_brush = nullptr;
    HFONT m_font = nullptr;
    std::vector<TPoint> m_linePixels;  // reused by ThinPath
};

}  // namespace tolva
