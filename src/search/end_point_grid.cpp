#include "search/end_point_grid.h"

#include <algorithm>
#include <cmath>

#include "search/gap_pair.h"

namespace tolva {

EndPointGrid::EndPointGrid(const TJGdata& model, double reach) : m_reach(reach) {
    m_points.reserve(2 * static_cast<std::size_t>(model.EntLineN));
    for (int i = 0; i < model.EntLineN; ++i) {
        const ScaledSegment s = ScaledEnds(model, model.EntLine[static_cast<std::size_t>(i)]);
        for (int k = 0; k < 2; ++k) {
            const double x = EndX(s, k);
            const double y = EndY(s, k);
            if (std::isfinite(x) && std::isfinite(y)) m_points.push_back({x, y, static_cast<std::uint32_t>(2 * i + k)});
        }
    }
    // Rows are ranges of y, so sorting by y groups them; then each row by x.
    std::sort(m_points.begin(), m_points.end(), [](const EndPoint& a, const EndPoint& b) { return a.y < b.y; });
    for (std::size_t begin = 0; begin < m_points.size();) {
        const std::size_t end = RowEnd(begin);
        std::sort(m_points.begin() + static_cast<std::ptrdiff_t>(begin), m_points.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const EndPoint& a, const EndPoint& b) { return a.x < b.x; });
        begin = end;
    }
}

std::size_t EndPointGrid::RowEnd(std::size_t begin) const {
    const std::int64_t row = RowOf(m_points[begin]);
    std::size_t end = begin + 1;
    while (end < m_points.size() && RowOf(m_points[end]) == row) ++end;
    return end;
}

void EndPointGrid::Window(std::int64_t row, double x, std::size_t& first, std::size_t& last) const {
    // x +- reach takes in every double within reach / 2 of x, however large x
    // is: rounding is monotonic and never passes a double.
    const double left = x - m_reach;
    const double right = x + m_reach;
    const auto before = [&](const EndPoint& p, double v) {
        const std::int64_t r = RowOf(p);
        return r < row || (r == row && p.x < v);
    };
    const auto after = [&](double v, const EndPoint& p) {
        const std::int64_t r = RowOf(p);
        return r > row || (r == row && p.x > v);
    };
    first = static_cast<std::size_t>(std::lower_bound(m_points.begin(), m_points.end(), left, before) - m_points.begin());
    last = static_cast<std::size_t>(std::upper_bound(m_points.begin() + static_cast<std::ptrdiff_t>(first), m_points.end(), right, after) -
                                    m_points.begin());
}

}  // namespace tolva
