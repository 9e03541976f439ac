#include "gfx/win32/gdi_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tolva {

namespace {

// 0x00BBGGRR, the colour of GDI's COLORREF, to the DIB's 0x00RRGGBB and back.
constexpr std::uint32_t SwapRedBlue(std::uint32_t c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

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

// GDI computes its lines and regions in 32-bit integers, which overflow long
// before kPixelLimit; figures reaching beyond this range are cut back to it
// first. The range is far outside any picture.
constexpr int kGdiRange = 1 << 14;

bool InGdiRange(TPoint p) {
    return std::abs(p.x) <= kGdiRange && std::abs(p.y) <= kGdiRange;
}

bool InGdiRange(std::span<const TPoint> points) {
    return std::all_of(points.begin(), points.end(), [](TPoint p) { return InGdiRange(p); });
}

POINT ToPoint(double x, double y) {
    return {static_cast<LONG>(x < 0 ? x - 0.5 : x + 0.5), static_cast<LONG>(y < 0 ? y - 0.5 : y + 0.5)};
}

// The part of the segment a-b within ±kGdiRange (Liang-Barsky); false when
// none of it is.
bool CutToGdiRange(TPoint a, TPoint b, POINT& from, POINT& to) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x + static_cast<double>(kGdiRange), kGdiRange - static_cast<double>(a.x),
                        a.y + static_cast<double>(kGdiRange), kGdiRange - static_cast<double>(a.y)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    from = ToPoint(a.x + t0 * dx, a.y + t0 * dy);
    to = ToPoint(a.x + t1 * dx, a.y + t1 * dy);
    return true;
}

// The polygon cut to ±kGdiRange (Sutherland-Hodgman, one side at a time).
// The cut edges run along the range's border, far outside the picture.
std::vector<POINT> CutPolygonToGdiRange(std::span<const TPoint> points) {
    struct P {
        double x, y;
    };
    std::vector<P> poly;
    poly.reserve(points.size());
    for (const TPoint& p : points) poly.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    const double r = kGdiRange;
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
        const auto inside = [side, r](const P& p) {
            switch (side) {
                case 0: return p.x >= -r;
                case 1: return p.x <= r;
                case 2: return p.y >= -r;
                default: return p.y <= r;
            }
        };
        const auto cut = [side, r](const P& a, const P& b) {
            const double edge = side == 0 || side == 2 ? -r : r;
            if (side < 2) {
                const double t = (edge - a.x) / (b.x - a.x);
                return P{edge, a.y + t * (b.y - a.y)};
            }
            const double t = (edge - a.y) / (b.y - a.y);
            return P{a.x + t * (b.x - a.x), edge};
        };
        std::vector<P> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const P& cur = poly[i];
            const P& prev = poly[(i + poly.size() - 1) % poly.size()];
            if (inside(cur)) {
                if (!inside(prev)) out.push_back(cut(prev, cur));
                out.push_back(cur);
            } else if (inside(prev)) {
                out.push_back(cut(prev, cur));
            }
        }
        poly = std::move(out);
    }
    std::vector<POINT> result;
    result.reserve(poly.size());
    for (const P& p : poly) result.push_back(ToPoint(p.x, p.y));
    return result;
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
    if (m_pen != nullptr) DeleteObject(m_pen);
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
    GdiFlush();
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
}

std::uint32_t* GdiCanvas::Row(int y) const {
    return m_bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
}

void GdiCanvas::BlitTo(HDC target, int x, int y, int w, int h) const {
    if (m_bitmap == nullptr) {
        return;
    }
    GdiFlush();
    BitBlt(target, x, y, w, h, m_dc, x, y, SRCCOPY);
}

void GdiCanvas::SetPenColor(std::uint32_t color) {
    if (color != m_penColor) {
        m_penColor = color;
        ReleasePen();
    }
}

void GdiCanvas::SetPenWidth(int width) {
    if (width != m_penWidth) {
        m_penWidth = width;
        ReleasePen();
    }
}

void GdiCanvas::SetPenStyle(PenStyle style) {
    if (style != m_penStyle) {
        m_penStyle = style;
        ReleasePen();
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

void GdiCanvas::ReleasePen() {
    if (m_pen != nullptr) {
        SelectObject(m_dc, GetStockObject(BLACK_PEN));
        DeleteObject(m_pen);
        m_pen = nullptr;
    }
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
        const int width = m_penStyle == PenStyle::Clear ? 0 : std::max(m_penWidth, 0);
        m_pen = CreatePen(GdiPenStyle(m_penStyle), width, m_penColor);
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
    SetROP2(m_dc, m_penMode == PenMode::Xor ? R2_XORPEN : R2_COPYPEN);
    SetBkColor(m_dc, m_brushColor);
    SetBkMode(m_dc, m_brushStyle == BrushStyle::Solid ? OPAQUE : TRANSPARENT);
    return true;
}

void GdiCanvas::LineTo(int x, int y) {
    const TPoint to{x, y};
    if (PrepareToDraw()) {
        if (InGdiRange(m_pos) && InGdiRange(to)) {
            MoveToEx(m_dc, m_pos.x, m_pos.y, nullptr);
            ::LineTo(m_dc, x, y);
        } else if (POINT a, b; CutToGdiRange(m_pos, to, a, b)) {
            MoveToEx(m_dc, a.x, a.y, nullptr);
            ::LineTo(m_dc, b.x, b.y);
        }
    }
    m_pos = to;
}

// GDI's SetPixel ignores the mix mode; the picture's pixel is combined here.
void GdiCanvas::SetPixel(int x, int y, std::uint32_t color) {
    if (m_bitmap == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    GdiFlush();
    std::uint32_t& pixel = Row(y)[x];
    pixel = m_penMode == PenMode::Xor ? pixel ^ SwapRedBlue(color) : SwapRedBlue(color);
}

void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!PrepareToDraw()) {
        return;
    }
    const int l = std::clamp(std::min(x1, x2), -kGdiRange, kGdiRange);
    const int r = std::clamp(std::max(x1, x2), -kGdiRange, kGdiRange);
    const int t = std::clamp(std::min(y1, y2), -kGdiRange, kGdiRange);
    const int b = std::clamp(std::max(y1, y2), -kGdiRange, kGdiRange);
    ::Rectangle(m_dc, l, t, r, b);
}

void GdiCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2 || !PrepareToDraw()) {
        return;
    }
    if (InGdiRange(points)) {
        const std::vector<POINT> pts = ToPoints(points);
        ::Polyline(m_dc, pts.data(), static_cast<int>(pts.size()));
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (POINT a, b; CutToGdiRange(points[i - 1], points[i], a, b)) {
            MoveToEx(m_dc, a.x, a.y, nullptr);
            ::LineTo(m_dc, b.x, b.y);
        }
    }
}

void GdiCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2 || !PrepareToDraw()) {
        return;
    }
    const std::vector<POINT> pts = InGdiRange(points) ? ToPoints(points) : CutPolygonToGdiRange(points);
    if (pts.size() >= 2) {
        ::Polygon(m_dc, pts.data(), static_cast<int>(pts.size()));
    }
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
    SetBkMode(m_dc, TRANSPARENT);
    SetROP2(m_dc, R2_COPYPEN);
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
    GdiFlush();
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
    GdiFlush();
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
