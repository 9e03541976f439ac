#include "search/closing_ends.h"

#include <algorithm>
#include <cmath>

#include "search/closing_carrier.h"

namespace tolva {

// Cells twice the maximum wide, as the search takes them: the minimum never
// exceeds the maximum.
TouchingEnds::TouchingEnds(const TJGdata& model, double minimum, double maximum)
    : m_model(model), m_minimum(minimum), m_grid(model, 2 * maximum) {
    std::vector<Placed> arcs;
    const auto first = 2 * static_cast<std::uint32_t>(std::max(0, model.EntLineN));
    const std::uint32_t last = 2 * static_cast<std::uint32_t>(std::max(0, model.EntLineN + model.EntArcN));
    for (std::uint32_t id = first; id < last; ++id) {
        const TPointD p = EndIn(model, id, 1);
        if (std::isfinite(p.x) && std::isfinite(p.y)) arcs.push_back({p.x, p.y, id});
    }
    m_arcEnds = Sorted(std::move(arcs));
}

std::vector<TouchingEnds::Placed> TouchingEnds::Sorted(std::vector<Placed> ends) {
    std::sort(ends.begin(), ends.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    return ends;
}

void TouchingEnds::FindIn(const std::vector<Placed>& ends, std::uint32_t end, double x, double y,
                          std::vector<std::uint32_t>& out) const {
    // The places are quotients by the scale, rounded: the window is wider
    // by what rounding may have moved them.
    const double window = TouchTolerance(m_minimum, std::fabs(x));
    auto it = std::lower_bound(ends.begin(), ends.end(), x - window, [](const Placed& a, double v) { return a.x < v; });
    for (; it != ends.end() && it->x <= x + window; ++it) {
        if (it->id != end && std::fabs(it->y - y) <= window && EndDistance(m_model, end, it->id) < m_minimum)
            out.push_back(it->id);
    }
}

void TouchingEnds::Find(std::uint32_t end, std::vector<std::uint32_t>& out) {
    out.clear();
    const TPointD p = EndIn(m_model, end, 1);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (IsSegment(m_model, end >> 1)) {
        m_grid.ForEachNear({p.x, p.y}, [&](std::uint32_t id) {
            if (id != end && EndDistance(m_model, end, id) < m_minimum) out.push_back(id);
        });
    } else {
        if (!m_segmentEndsSorted) {
            std::vector<Placed> segments;
            segments.reserve(m_grid.Size());
            for (std::size_t k = 0; k < m_grid.Size(); ++k) {
                const EndPoint q = EndPointOf(m_model, m_grid.Id(k));
                segments.push_back({q.x, q.y, m_grid.Id(k)});
            }
            m_segmentEnds = Sorted(std::move(segments));
            m_segmentEndsSorted = true;
        }
        FindIn(m_segmentEnds, end, p.x, p.y, out);
    }
    FindIn(m_arcEnds, end, p.x, p.y, out);
}

}  // namespace tolva
