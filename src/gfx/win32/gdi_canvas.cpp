#include "gfx/win32/gdi_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/picture_cut.h"
#include "gfx/thin_path.h"

namespace tolva {

namespace {

// 0x00BBGGRR, the colour of GDI's COLORREF, to the DIB's 0x00RRGGBB and back.
constexpr std::uint32_t SwapRedBlue(std::uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

int GdiPenStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Solid: return PS_SOLID;
        case PenStyle::Dash: return PS_DASH;
        case PenStyle::Dot: return PS_DOT;
        case PenStyle::DashDot: return PS_DASHDOT;
        case PenStyle::DashDotDot: return PS_DASHDOTDOT;
        case PenStyle::Clear: return PS_NULL;
    }
    return PS_SOLID;
}

int GdiHatch(BrushStyle style) {
    switch (style) {
        case BrushStyle::Horizontal: return HS_HORIZONTAL;
        case BrushStyle::Vertical: return HS_VERTICAL;
        case BrushStyle::FDiagonal: return HS_FDIAGONAL;
        case BrushStyle::BDiagonal: return HS_BDIAGONAL;
        case BrushStyle::Cross: return HS_CROSS;
        case BrushStyle::DiagCross: return HS_DIAGCROSS;
        default: return -1;
    }
}

std::vector<POINT> ToPoints(std::span<const TPoint> points) {
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const TPoint& p : points) out.push_back({p.x, p.y});
    return out;
}

}  // namespace

GdiCanvas::GdiCanvas(int width, int height, std::uint32_t fill) {
    m_dc = CreateCompatibleDC(nullptr);
    if (m_dc != nullptr) {
        // The device context's own state that every call relies on: text
        // from the top-left of its cell, escapement turning the glyphs too.
        SetTextAlign(m_dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetGraphicsMode(m_dc, GM_COMPATIBLE);
        SetPolyFillMode(m_dc, ALTERNATE);
        SetBrushOrgEx(m_dc, 0, 0, nullptr);
    }
    MakePicture(width, height, fill);
}

GdiCanvas::~GdiCanvas() {
    FreePicture();
    if (m_dc != nullptr) {
        SelectObject(m_dc, GetStockObject(BLACK_PEN));
        SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
        SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
        DeleteDC(m_dc);
    }
    ForgetPens();
    if (m_brush != nullptr) DeleteObject(m_brush);
    if (m_font != nullptr) DeleteObject(m_font);
}

bool GdiCanvas::Resize(int width, int height, std::uint32_t fill) {
    FreePicture();
    return MakePicture(width, height, fill);
}

bool GdiCanvas::MakePicture(int width, int height, std::uint32_t fill) {
    if (m_dc == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return false;
    }
    m_bitmap = bitmap;
    m_bits = static_cast<std::uint32_t*>(bits);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_width = width;
    m_height = height;
    std::fill_n(m_bits, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), SwapRedBlue(fill));
    return true;
}

void GdiCanvas::FreePicture() {
    if (m_bitmap == nullptr) {
        return;
    }
    Settle();
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
}

std::uint32_t* GdiCanvas::Row(int y) const {
    return m_bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
}

HDC GdiCanvas::Dc() const {
    m_dcPos = {kPixelLimit + 1, kPixelLimit + 1};  // unknown: the next line moves there first
    return m_dc;
}

const std::uint32_t* GdiCanvas::Pixels() const {
    Settle();
    return m_bits;
}

void GdiCanvas::BlitTo(HDC target, int x, int y, int w, int h) const {
    if (m_bitmap == nullptr) {
        return;
    }
    Settle();
    BitBlt(target, x, y, w, h, m_dc, x, y, SRCCOPY);
}

void GdiCanvas::SetPenColor(std::uint32_t color) {
    if (color != m_penColor) {
        m_penColor = color;
        m_pen = nullptr;
    }
}

void GdiCanvas::SetPenWidth(int width) {
    if (width != m_penWidth) {
        m_penWidth = width;
        m_pen = nullptr;
    }
}

void GdiCanvas::SetPenStyle(PenStyle style) {
    if (style != m_penStyle) {
        m_penStyle = style;
        m_pen = nullptr;
    }
}

void GdiCanvas::SetPenMode(PenMode mode) {
    if (mode != m_penMode) {
        m_penMode = mode;
    }
}

void GdiCanvas::SetBrushColor(std::uint32_t color) {
    if (color != m_brushColor) {
        m_brushColor = color;
        ReleaseBrush();
    }
}

void GdiCanvas::SetBrushStyle(BrushStyle style) {
    if (style != m_brushStyle) {
        m_brushStyle = style;
        ReleaseBrush();
    }
}

void GdiCanvas::ForgetPens() {
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    for (const CachedPen& p : m_pens) {
        DeleteObject(p.pen);
    }
    m_pens.clear();
    m_pen = nullptr;
}

// Drawings change pens from entity to entity among a few colours: the pens
// made stay at hand, so a change costs GDI one call instead of four.
HPEN GdiCanvas::PenOfSettings() {
    const int width = m_penStyle == PenStyle::Clear ? 0 : std::max(m_penWidth, 0);
    for (const CachedPen& p : m_pens) {
        if (p.color == m_penColor && p.width == width && p.style == m_penStyle) {
            return p.pen;
        }
    }
    if (m_pens.size() >= kPensKept) {
        ForgetPens();
    }
    HPEN pen = CreatePen(GdiPenStyle(m_penStyle), width, m_penColor);
    if (pen != nullptr) {
        m_pens.push_back({m_penColor, width, m_penStyle, pen});
    }
    return pen;
}

void GdiCanvas::ReleaseBrush() {
    if (m_brush != nullptr) {
        SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
}

// Selects pen and brush and sets the mix mode. As on the host's platform,
// the background colour is the brush colour and it is opaque while the brush
// is solid: the gaps of a styled pen then show the brush colour, and hatch
// lines always leave their background as it is.
bool GdiCanvas::PrepareToDraw() {
    if (m_bitmap == nullptr) {
        return false;
    }
    if (m_pen == nullptr) {
        m_pen = PenOfSettings();
        if (m_pen == nullptr) return false;
        SelectObject(m_dc, m_pen);
    }
    if (m_brush == nullptr) {
        if (m_brushStyle == BrushStyle::Clear) {
            LOGBRUSH hollow{BS_HOLLOW, 0, 0};
            m_brush = CreateBrushIndirect(&hollow);
        } else if (m_brushStyle == BrushStyle::Solid) {
            m_brush = CreateSolidBrush(m_brushColor);
        } else {
            m_brush = CreateHatchBrush(GdiHatch(m_brushStyle), m_brushColor);
        }
        if (m_brush == nullptr) return false;
        SelectObject(m_dc, m_brush);
    }
    Mix(m_penMode == PenMode::Xor ? R2_XORPEN : R2_COPYPEN, m_brushStyle == BrushStyle::Solid ? OPAQUE : TRANSPARENT);
    m_gdiDrew = true;
    return true;
}

// Sets the device context's mix mode, background colour and mode where they
// differ from what the canvas last set; a line costs a few calls fewer.
void GdiCanvas::Mix(int rop, int bkMode) {
    if (rop != m_rop) {
        SetROP2(m_dc, rop);
        m_rop = rop;
    }
    if (m_brushColor != m_bkColor) {
        SetBkColor(m_dc, m_brushColor);
        m_bkColor = m_brushColor;
    }
    if (bkMode != m_bkMode) {
        SetBkMode(m_dc, bkMode);
        m_bkMode = bkMode;
    }
}

// One-pixel lines, the bulk of every preview, go pixel by pixel into the
// picture by the same rules as on the Qt canvas; GDI draws the wide pens.
void GdiCanvas::LineTo(int x, int y) {
    const TPoint path[] = {m_pos, {x, y}};
    if (ThinPen()) {
        ThinPath(path);
    } else if (m_penStyle != PenStyle::Clear && PrepareToDraw()) {
        if (Within(path, WideBox())) {
            GdiLine(path[0], path[1]);
        } else {
            WidePathInPieces(path);
        }
    }
    m_pos = path[1];
}

void GdiCanvas::Settle() const {
    if (m_gdiDrew) {
        GdiFlush();
        m_gdiDrew = false;
    }
}

// A line from the device context's current position costs GDI one call.
void GdiCanvas::GdiLine(TPoint from, TPoint to) const {
    if (from != m_dcPos) {
        MoveToEx(m_dc, from.x, from.y, nullptr);
    }
    ::LineTo(m_dc, to.x, to.y);
    m_dcPos = to;
}

// GDI's SetPixel ignores the mix mode: the pixel is combined here.
void GdiCanvas::SetPixel(int x, int y, std::uint32_t color) {
    if (m_bitmap == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Settle();
    std::uint32_t& pixel = Row(y)[x];
    pixel = m_penMode == PenMode::Xor ? pixel ^ SwapRedBlue(color) : SwapRedBlue(color);
}

void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!PrepareToDraw()) {
        return;
    }
    const int l = std::min(x1, x2);
    const int r = std::max(x1, x2);
    const int t = std::min(y1, y2);
    const int b = std::max(y1, y2);
    // Cut back to the box around the picture; the sides of a cut rectangle
    // lie outside the picture.
    const PixelBox box = WideBox();
    const auto cutX = [&](int v) { return std::clamp(v, box.left, box.right); };
    const auto cutY = [&](int v) { return std::clamp(v, box.top, box.bottom); };
    if (ThinPen() && m_penStyle != PenStyle::Clear && (!Within({l, t}, box) || !Within({r, b}, box))) {
        // Where a styled pen's pattern stands along the ring depends on where
        // the ring starts, which a cut would move: the ring goes pixel by
        // pixel, the brush inside it as GDI fills it.
        if (r - l > 2 && b - t > 2) {
            PatBlt(m_dc, cutX(l) + 1, cutY(t) + 1, cutX(r) - cutX(l) - 2, cutY(b) - cutY(t) - 2,
                   m_penMode == PenMode::Xor ? PATINVERT : PATCOPY);
        }
        const TPoint ring[] = {{r - 1, t}, {l, t}, {l, b - 1}, {r - 1, b - 1}, {r - 1, t}};
        ThinPath(ring);
        return;
    }
    ::Rectangle(m_dc, cutX(l), cutY(t), cutX(r), cutY(b));
}

void GdiCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2) {
        return;
    }
    if (ThinPen()) {
        ThinPath(points);
    } else if (!PrepareToDraw()) {
        return;
    } else if (Within(points, WideBox())) {
        const std::vector<POINT> pts = ToPoints(points);
        ::Polyline(m_dc, pts.data(), static_cast<int>(pts.size()));
    } else if (m_penStyle != PenStyle::Clear) {
        WidePathInPieces(points);
    }
}

// A wide pen's path reaching beyond the box around the picture: each
// segment cut back to the box and drawn on its own, as the Qt canvas draws it.
void GdiCanvas::WidePathInPieces(std::span<const TPoint> points) {
    const PixelBox box = WideBox();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (TPoint a, b; CutSegmentToBox(points[i - 1], points[i], box, a, b)) {
            GdiLine(a, b);
        }
    }
}

PixelBox GdiCanvas::WideBox() const { return PictureBox(m_width, m_height, std::max(m_penWidth, 0) + 2); }

// A polygon reaching beyond the box around the picture: its fill within the
// picture is worked out row by row, as the Qt canvas fills, and GDI fills
// the picture through that clip with the brush alone; the outline follows
// as a closed path.
void GdiCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2 || !PrepareToDraw()) {
        return;
    }
    if (Within(points, WideBox())) {
        const std::vector<POINT> pts = ToPoints(points);
        ::Polygon(m_dc, pts.data(), static_cast<int>(pts.size()));
        return;
    }
    if (m_brushStyle != BrushStyle::Clear) {
        FillThrough(PolygonFill(points, m_width, m_height));
    }
    std::vector<TPoint> closed(points.begin(), points.end());
    closed.push_back(points.front());
    Polyline(closed);
}

void GdiCanvas::FillThrough(const std::vector<PixelRect>& rects) {
    if (rects.empty()) {
        return;
    }
    std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = {0, 0, m_width, m_height};
    std::memcpy(data.data(), &header, sizeof(header));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT r{rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
        std::memcpy(data.data() + sizeof(RGNDATAHEADER) + i * sizeof(RECT), &r, sizeof(RECT));
    }
    HRGN clip =
        ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (clip == nullptr) {
        return;
    }
    SelectClipRgn(m_dc, clip);
    SelectObject(m_dc, GetStockObject(NULL_PEN));
    const POINT picture[] = {{-1, -1}, {m_width + 1, -1}, {m_width + 1, m_height + 1}, {-1, m_height + 1}};
    ::Polygon(m_dc, picture, 4);
    SelectObject(m_dc, m_pen);
    SelectClipRgn(m_dc, nullptr);
    DeleteObject(clip);
}

// The pixels of the thin pen's path, combined by the mix mode; the gaps of
// a styled pen take the brush colour while the brush is solid, as GDI's
// opaque background draws them.
void GdiCanvas::ThinPath(std::span<const TPoint> points) {
    if (m_bitmap == nullptr) {
        return;
    }
    Settle();
    const bool xorMode = m_penMode == PenMode::Xor;
    const bool opaqueGaps = m_brushStyle == BrushStyle::Solid;
    const std::uint32_t pen = SwapRedBlue(m_penColor);
    const std::uint32_t gap = SwapRedBlue(m_brushColor);
    WalkThinPath(points, m_penStyle, false, m_width, m_height, m_linePixels, [&](TPoint p, bool on) {
        if (on || opaqueGaps) {
            std::uint32_t& pixel = Row(p.y)[p.x];
            const std::uint32_t color = on ? pen : gap;
            pixel = xorMode ? pixel ^ color : color;
        }
    });
}

void GdiCanvas::SetFont(const FontDesc& font) {
    if (font == m_fontDesc && m_font != nullptr) {
        return;
    }
    m_fontDesc = font;
    if (m_font != nullptr) {
        SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(m_font);
        m_font = nullptr;
    }
}

HFONT GdiCanvas::Font() {
    if (m_font != nullptr) {
        return m_font;
    }
    LOGFONTW lf{};
    lf.lfHeight = m_fontDesc.height;
    lf.lfWidth = m_fontDesc.width;
    lf.lfEscapement = m_fontDesc.escapement;
    lf.lfOrientation = m_fontDesc.escapement;
    lf.lfWeight = m_fontDesc.weight;
    lf.lfItalic = m_fontDesc.italic ? TRUE : FALSE;
    lf.lfUnderline = m_fontDesc.underline ? TRUE : FALSE;
    lf.lfStrikeOut = m_fontDesc.strikeOut ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(m_fontDesc.charSet);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::size_t n = std::min<std::size_t>(m_fontDesc.face.size(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, m_fontDesc.face.data(), n * sizeof(char16_t));
    m_font = CreateFontIndirectW(&lf);
    if (m_font != nullptr) {
        SelectObject(m_dc, m_font);
    }
    return m_font;
}

void GdiCanvas::TextOut(int x, int y, const std::u16string& s) {
    if (m_bitmap == nullptr || s.empty() || Font() == nullptr) {
        return;
    }
    SetTextColor(m_dc, m_fontColor);
    Mix(R2_COPYPEN, TRANSPARENT);
    m_gdiDrew = true;
    ::TextOutW(m_dc, x, y, reinterpret_cast<const wchar_t*>(s.data()), static_cast<int>(s.size()));
}

TextExtent GdiCanvas::TextSize(const std::u16string& s) {
    if (Font() == nullptr) {
        return {};
    }
    SIZE size{};
    if (!s.empty()) {
        GetTextExtentPoint32W(m_dc, reinterpret_cast<const wchar_t*>(s.data()), static_cast<int>(s.size()), &size);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

Bitmap GdiCanvas::CopyPixels() const {
    Bitmap bmp{m_width, m_height, {}};
    if (m_bitmap == nullptr) {
        return bmp;
    }
    Settle();
    const std::size_t n = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    bmp.pixels.resize(n);
    std::transform(m_bits, m_bits + n, bmp.pixels.begin(), [](std::uint32_t p) { return SwapRedBlue(p & 0xFFFFFF); });
    return bmp;
}

void GdiCanvas::DrawBitmap(int x, int y, const Bitmap& bmp) {
    if (m_bitmap == nullptr || bmp.width <= 0 || bmp.height <= 0 ||
        bmp.pixels.size() < static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height)) {
        return;
    }
    Settle();
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + bmp.width, m_width);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + bmp.height, m_height);
    for (std::int64_t py = y0; py < y1; ++py) {
        std::uint32_t* row = Row(static_cast<int>(py));
        const std::uint32_t* src = bmp.pixels.data() + (py - y) * bmp.width - x;
        for (std::int64_t px = x0; px < x1; ++px) {
            row[px] = SwapRedBlue(src[px]);
        }
    }
}

}  // namespace tolva
