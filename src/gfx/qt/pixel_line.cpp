#include "gfx/qt/pixel_line.h"

#include <algorithm>
#include <cstdlib>

namespace tolva {

PixelLine::PixelLine(TPoint a, TPoint b) : m_a(a) {
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    m_xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t dMajor = m_xMajor ? dx : dy;
    const std::int64_t dMinor = m_xMajor ? dy : dx;
    m_major = std::llabs(dMajor);
    m_minor = std::llabs(dMinor);
    m_majorStep = dMajor < 0 ? -1 : 1;
    m_minorStep = dMinor < 0 ? -1 : 1;
}

TPoint PixelLine::At(std::int64_t k) const {
    // Rounded k * minor / major. With coordinates within ±kPixelLimit, k and
    // both differences are at most 2^30, so 2 * k * minor + major stays below 2^62.
    const std::int64_t off = (2 * k * m_minor + m_major) / (2 * m_major);
    const int major = static_cast<int>((m_xMajor ? m_a.x : m_a.y) + k * m_majorStep);
    const int minor = static_cast<int>((m_xMajor ? m_a.y : m_a.x) + off * m_minorStep);
    return m_xMajor ? TPoint{major, minor} : TPoint{minor, major};
}

PixelLine::Steps PixelLine::StepsWithin(int w, int h) const {
    const std::int64_t start = m_xMajor ? m_a.x : m_a.y;
    const std::int64_t extent = m_xMajor ? w : h;
    // Steps k with 0 <= start + k * step < extent.
    std::int64_t lo = m_majorStep > 0 ? -start : start - extent + 1;
    std::int64_t hi = m_majorStep > 0 ? extent - start : start + 1;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, m_major);
    return {lo, std::max(lo, hi)};
}

}  // namespace tolva
