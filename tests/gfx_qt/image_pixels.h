#pragma once

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "gfx/canvas.h"

namespace tolva {

// Helpers for exact-pixel tests on a QtCanvas image. Colours are 0x00BBGGRR.

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kAqua = 0xFFFF00;

inline QImage FilledImage(int w, int h, std::uint32_t color = kWhite) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                      static_cast<int>(color >> 16 & 0xFF)));
    return image;
}

inline std::uint32_t PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

// The pixels whose colour satisfies keep, row by row from the top.
template <class Keep>
std::vector<TPoint> PixelsWhere(const QImage& image, Keep keep) {
    std::vector<TPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (keep(PixelAt(image, x, y))) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

inline std::vector<TPoint> PixelsOf(const QImage& image, std::uint32_t color) {
    return PixelsWhere(image, [color](std::uint32_t c) { return c == color; });
}

inline std::vector<TPoint> PixelsNot(const QImage& image, std::uint32_t color) {
    return PixelsWhere(image, [color](std::uint32_t c) { return c != color; });
}

// The pixels of columns x1..x2 and rows y1..y2, both inclusive, row by row.
inline std::vector<TPoint> Block(int x1, int y1, int x2, int y2) {
    std::vector<TPoint> block;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            block.push_back({x, y});
        }
    }
    return block;
}

// The points sorted row by row from the top, as the pixel lists above.
inline std::vector<TPoint> RowOrder(std::vector<TPoint> points) {
    std::sort(points.begin(), points.end(), [](TPoint a, TPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return points;
}

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

}  // namespace tolva
