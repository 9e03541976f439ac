#include "gfx/pixel_line.h"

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

void PixelLine::AppendPixels(Steps steps, std::vector<TPoint>& out) const {
    if (steps.first >= steps.last) {
        return;
    }
    // The other coordinate moves by k * minor / major rounded, kept as the
    // quotient and remainder of (2 * k * minor + major - 1) / (2 * major)
    // when it grows, which rounds halves down, and of (2 * k * minor + major)
    // / (2 * major) when it falls, which rounds them towards the smaller
    // coordinate too. With coordinates within ±kPixelLimit, k and both
    // differences are at most 2^30, so the numerator stays below 2^62.
    const std::int64_t den = 2 * m_major;
    const std::int64_t num = 2 * steps.first * m_minor + m_major - (m_minorStep > 0 ? 1 : 0);
    std::int64_t rem = num % den;
    std::int64_t major = (m_xMajor ? m_a.x : m_a.y) + steps.first * m_majorStep;
    std::int64_t minor = (m_xMajor ? m_a.y : m_a.x) + num / den * m_minorStep;
    for (std::int64_t k = steps.first; k < steps.last; ++k) {
        const int ma = static_cast<int>(major);
        const int mi = static_cast<int>(minor);
        out.push_back(m_xMajor ? TPoint{ma, mi} : TPoint{mi, ma});
        major += m_majorStep;
        rem += 2 * m_minor;
        if (rem >= den) {
            rem -= den;
            minor += m_minorStep;
        }
    }
}

}  // namespace tolva
