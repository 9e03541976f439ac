#include "gfx/qt/qt_canvas.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/glyph.h"
#include "gfx/picture_cut.h"
#include "gfx/qt/cell_font.h"
#include "gfx/qt/font_substitutes.h"
#include "gfx/qt/wide_pen.h"
#include "gfx/thin_path.h"
#include "util/text.h"

namespace tolva {

namespace {

// 0x00BBGGRR to the image's 0x00RRGGBB and back.
constexpr QRgb SwapRedBlue(std::uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

QColor ToQColor(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF));
}

Qt::BrushStyle QtBrushStyle(BrushStyle style) {
    switch (style) {
        case BrushStyle::Solid: return Qt::SolidPattern;
        case BrushStyle::Horizontal: return Qt::HorPattern;
        case BrushStyle::Vertical: return Qt::VerPattern;
        case BrushStyle::FDiagonal: return Qt::FDiagPattern;
        case BrushStyle::BDiagonal: return Qt::BDiagPattern;
        case BrushStyle::Cross: return Qt::CrossPattern;
        case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
        case BrushStyle::Clear: return Qt::NoBrush;
    }
    return Qt::NoBrush;
}

// Writes single pixels straight into the image, combined by the pen mode.
class PixelSink {
public:
    PixelSink(QImage& image, PenMode mode)
        : m_bits(image.bits()),
          m_bytesPerLine(image.bytesPerLine()),
          m_width(image.width()),
          m_height(image.height()),
          m_xor(mode == PenMode::Xor) {}

    void Put(TPoint p, std::uint32_t color) {
        if (p.x < 0 || p.y < 0 || p.x >= m_width || p.y >= m_height) {
            return;
        }
        QRgb& pixel = reinterpret_cast<QRgb*>(m_bits + p.y * m_bytesPerLine)[p.x];
        pixel = m_xor ? pixel ^ SwapRedBlue(color) : 0xFF000000 | SwapRedBlue(color);
    }

private:
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
    bool m_xor;
};

}  // namespace

QtCanvas::QtCanvas(QImage& image) : m_image(image) {
    if (m_image.format() != QImage::Format_RGB32) {
        m_image.convertTo(QImage::Format_RGB32);
    }
}

void QtCanvas::LineTo(int x, int y) {
    const TPoint path[] = {m_pos, {x, y}};
    if (ThinPen()) {
        ThinPath(path, false);
    } else if (m_penStyle != PenStyle::Clear) {
        PaintRegion(WideOutline(path, false), m_penColor);
    }
    m_pos = path[1];
}

void QtCanvas::SetPixel(int x, int y, std::uint32_t color) { PixelSink(m_image, m_penMode).Put({x, y}, color); }

// The outline is the ring just inside columns l..r-1 and rows t..b-1; the
// interior inside it belongs to the brush, so in xor mode no pixel is
// touched twice.
void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const int l = std::min(x1, x2);
    const int r = std::max(x1, x2);
    const int t = std::min(y1, y2);
    const int b = std::max(y1, y2);
    if (r == l || b == t) {
        return;
    }
    if (m_penStyle == PenStyle::Clear) {
        Fill(l, t, r - l - 1, b - t - 1);
    } else if (ThinPen()) {
        Fill(l + 1, t + 1, r - l - 2, b - t - 2);
        // The ring runs as the host's platform runs it, from the top-right
        // corner leftwards, which fixes where a pen's pattern starts.
        const TPoint ring[] = {{r - 1, t}, {l, t}, {l, b - 1}, {r - 1, b - 1}, {r - 1, t}};
        ThinPath(ring, false);
    } else {
        // Cut back to the box around the picture, as on the GDI canvas; the
        // ring's sides lie outside the picture either way.
        const PixelBox box = WideBox();
        const auto cutX = [&](int v) { return std::clamp(v, box.left, box.right); };
        const auto cutY = [&](int v) { return std::clamp(v, box.top, box.bottom); };
        const TPoint ring[] = {
            {cutX(r) - 1, cutY(t)}, {cutX(l), cutY(t)}, {cutX(l), cutY(b) - 1}, {cutX(r) - 1, cutY(b) - 1}};
        const QRegion outline = WideOutline(ring, true);
        FillRegion(QRegion(cutX(l), cutY(t), cutX(r) - cutX(l) - 1, cutY(b) - cutY(t) - 1) - outline);
        PaintRegion(outline, m_penColor);
    }
}

void QtCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2) {
        return;
    }
    if (ThinPen()) {
        ThinPath(points, false);
    } else if (m_penStyle != PenStyle::Clear) {
        PaintRegion(WideOutline(points, false), m_penColor);
    }
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) {
        return;
    }
    if (ThinPen() || m_penStyle == PenStyle::Clear) {
        FillPolygon(points);
        if (ThinPen()) {
            std::vector<TPoint> closed(points.begin(), points.end());
            closed.push_back(points.front());
            ThinPath(closed, false);
        }
        return;
    }
    // The brush fills what the wide outline leaves, so that in xor mode no
    // pixel is touched twice.
    const QRegion outline = WideOutline(points, true);
    FillRegion(FilledRegion(points) - outline);
    PaintRegion(outline, m_penColor);
}

void QtCanvas::SetFont(const FontDesc& desc) {
    const QString family = FontFamilyOf(desc.face);
    m_font = MakeCellFont(family, desc, desc.height, desc.width);
    m_escapement = desc.escapement;
    m_vertical = desc.face.starts_with(u'@');
    if (m_vertical) {
        // A turned glyph stands across the line: its own height spans a
        // full-width cell along the line, its own width the cell's height.
        const double width =
            desc.width != 0 ? std::fabs(static_cast<double>(desc.width)) : AverageCharWidth(m_font.font);
        m_turned = MakeCellFont(family, desc, 2 * width, m_font.cell / 2);
    }
}

void QtCanvas::TextOut(int x, int y, const std::u16string& s) {
    QPainter painter(&m_image);
    painter.setFont(m_font.font);
    painter.setPen(ToQColor(m_fontColor));
    painter.translate(x, y);
    painter.rotate(-(m_escapement / 10.0));
    if (!m_vertical) {
        painter.drawText(QPointF(0, m_font.baseline), QString::fromStdU16String(s));
        return;
    }
    // The vertical-writing variant of a face turns its full-width glyphs a
    // quarter turn counter-clockwise, each within its cell, so that they
    // stand upright in a line that runs downwards; half-width glyphs keep
    // lying along the line.
    const QFontMetricsF metrics(m_font.font, &m_image);
    double pen = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::u16string_view c = CharAt(s, i);
        i += c.size();
        const QString glyph = QString::fromUtf16(c.data(), static_cast<qsizetype>(c.size()));
        if (IsHankaku(c)) {
            painter.drawText(QPointF(pen, m_font.baseline), glyph);
        } else {
            painter.save();
            painter.translate(pen, m_font.cell);
            painter.rotate(-90);
            painter.setFont(m_turned.font);
            painter.drawText(QPointF(0, m_turned.baseline), glyph);
            painter.restore();
        }
        pen += metrics.horizontalAdvance(glyph);
    }
}

TextExtent QtCanvas::TextSize(const std::u16string& s) {
    const QFontMetrics metrics(m_font.font, &m_image);
    return {metrics.horizontalAdvance(QString::fromStdU16String(s)), static_cast<int>(std::lround(m_font.cell))};
}

Bitmap QtCanvas::CopyPixels() const {
    Bitmap bmp{m_image.width(), m_image.height(), {}};
    bmp.pixels.reserve(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height));
    for (int y = 0; y < bmp.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < bmp.width; ++x) {
            bmp.pixels.push_back(SwapRedBlue(row[x] & 0xFFFFFF));
        }
    }
    return bmp;
}

void QtCanvas::DrawBitmap(int x, int y, const Bitmap& bmp) {
    if (bmp.width <= 0 || bmp.height <= 0 ||
        bmp.pixels.size() < static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height)) {
        return;
    }
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + bmp.width, m_image.width());
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + bmp.height, m_image.height());
    for (std::int64_t py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(static_cast<int>(py)));
        const std::uint32_t* src = bmp.pixels.data() + (py - y) * bmp.width - x;
        for (std::int64_t px = x0; px < x1; ++px) {
            row[px] = 0xFF000000 | SwapRedBlue(src[px]);
        }
    }
}

void QtCanvas::ThinPath(std::span<const TPoint> points, bool lastPixel) {
    PixelSink sink(m_image, m_penMode);
    // The gaps of a styled pen take the brush colour while the brush is
    // solid, as on the host's platform, where a solid brush makes the
    // background opaque.
    const bool opaqueGaps = m_brushStyle == BrushStyle::Solid;
    WalkThinPath(points, m_penStyle, lastPixel, m_image.width(), m_image.height(), m_linePixels,
                 [&](TPoint p, bool on) {
                     if (on) {
                         sink.Put(p, m_penColor);
                     } else if (opaqueGaps) {
                         sink.Put(p, m_brushColor);
                     }
                 });
}

void QtCanvas::SetUp(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(m_penMode == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                         : QPainter::CompositionMode_SourceOver);
}

// Wide pens draw solid whatever their style, as the host's platform draws
// pens wider than a pixel that were not made as geometric pens. A path
// reaching beyond the box around the picture has each segment cut back to
// the box and laid out on its own, as the GDI canvas draws it.
QRegion QtCanvas::WideOutline(std::span<const TPoint> points, bool closed) const {
    const PixelBox box = WideBox();
    if (Within(points, box)) {
        return WidePenRegion(points, m_penWidth, closed);
    }
    QRegion region;
    const std::size_t n = points.size();
    for (std::size_t i = 1; i < n + (closed ? 1 : 0); ++i) {
        if (TPoint a, b; CutSegmentToBox(points[i - 1], points[i % n], box, a, b)) {
            const TPoint piece[] = {a, b};
            region += WidePenRegion(piece, m_penWidth, false);
        }
    }
    return region;
}

PixelBox QtCanvas::WideBox() const {
    return PictureBox(m_image.width(), m_image.height(), std::max(m_penWidth, 0) + 2);
}

void QtCanvas::PaintRegion(const QRegion& region, std::uint32_t color) {
    PixelSink sink(m_image, m_penMode);
    for (const QRect& rect : region& m_image.rect()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                sink.Put({x, y}, color);
            }
        }
    }
}

void QtCanvas::FillRegion(const QRegion& region) {
    if (m_brushStyle == BrushStyle::Clear || region.isEmpty()) {
        return;
    }
    QPainter painter(&m_image);
    SetUp(painter);
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), QBrush(ToQColor(m_brushColor), QtBrushStyle(m_brushStyle)));
}

// Polygons fill as regions do, sampling each pixel at its top-left corner,
// as the host's platform fills them; only the rows and columns of the
// picture are worked out, however far the corners lie.
QRegion QtCanvas::FilledRegion(std::span<const TPoint> points) const {
    const std::vector<PixelRect> rects = PolygonFill(points, m_image.width(), m_image.height());
    std::vector<QRect> qrects;
    qrects.reserve(rects.size());
    for (const PixelRect& r : rects) {
        qrects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    QRegion region;
    region.setRects(qrects.data(), static_cast<int>(qrects.size()));
    return region;
}

void QtCanvas::FillPolygon(std::span<const TPoint> points) {
    if (m_brushStyle == BrushStyle::Clear) {
        return;
    }
    FillRegion(FilledRegion(points));
}

void QtCanvas::Fill(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || m_brushStyle == BrushStyle::Clear) {
        return;
    }
    QPainter painter(&m_image);
    SetUp(painter);
    painter.fillRect(x, y, w, h, QBrush(ToQColor(m_brushColor), QtBrushStyle(m_brushStyle)));
}

}  // namespace tolva
