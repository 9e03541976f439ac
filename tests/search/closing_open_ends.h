#pragma once

// Marks of the three kinds made crudely, standing in for the search for
// open ends, so that the closing rules get checked on arcs' ends and on
// ends short of a body or run through one: an End mark between an arc's end
// and any other end between the limits, and for a segment's end q and every
// other carrier, a Body mark where q's line meets it ahead of q and an Over
// mark where it meets it behind q, between the limits. Whether the partner's
// body is really there is not asked: the rules must hold all the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drawing/model.h"
#include "search/closing_carrier.h"
#include "search/closing_crossing.h"

namespace tolva::testing {

inline void AddOpenEndMarks(TJGdata& m, double min, double max, std::uint32_t most = 64) {
    const auto n = static_cast<std::size_t>(std::max(0, m.b_markN));
    m.b_mark.resize(n);
    m.b_markEnds.resize(n);
    m.b_markKind.assign(n, MarkKind::End);
    m.b_markAt.assign(n, {});
    auto add = [&](MarkKind kind, std::uint32_t q, std::uint32_t other, const TPointD& p, const TPointD& x) {
        m.b_mark.push_back({(p.x + x.x) / 2, (p.y + x.y) / 2, 0.6 * Dist(p.x, p.y, x.x, x.y)});
        m.b_markEnds.push_back({q, other});
        m.b_markKind.push_back(kind);
        m.b_markAt.push_back({x.x, x.y});
    };
    const std::uint32_t ends = 2 * static_cast<std::uint32_t>(std::max(0, m.EntLineN + m.EntArcN));
    const std::uint32_t carriers = CarrierCount(m);
    for (std::uint32_t q = 0; q < std::min(ends, most); ++q) {
        const TPointD p = EndIn(m, q, 1);
        if (!IsSegment(m, q >> 1)) {
            for (std::uint32_t r = 0; r < std::min(ends, most); ++r) {
                const TPointD o = EndIn(m, r, 1);
                const double d = Dist(p.x, p.y, o.x, o.y);
                if ((r >> 1) != (q >> 1) && d >= min && d <= max) add(MarkKind::End, q, r, p, o);
            }
            continue;
        }
        const ClosingCarrier line = CarrierIn(m, q >> 1, 1);
        const TPointD back = EndIn(m, q ^ 1, 1);
        for (std::uint32_t k = 0; k < std::min(carriers, most); ++k) {
            if (k == (q >> 1)) continue;
            const ClosingCrossings c = CrossingsOf(line, CarrierIn(m, k, 1), min);
            for (int i = 0; i < c.count; ++i) {
                const TPointD& x = c.at[static_cast<std::size_t>(i)];
                const double d = Dist(p.x, p.y, x.x, x.y);
                if (!(d >= min && d <= max)) continue;
                const bool ahead = (x.x - p.x) * (p.x - back.x) + (x.y - p.y) * (p.y - back.y) > 0;
                add(ahead ? MarkKind::Body : MarkKind::Over, q, k, p, x);
            }
        }
    }
    m.b_markN = static_cast<int>(m.b_mark.size());
}

}  // namespace tolva::testing
