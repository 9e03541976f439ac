#pragma once

// The gap search written the plain way: every pair of segments in order,
// every new mark checked against all marks kept before it. Quadratic, and
// kept only as the yardstick the shipped search must match bit for bit (the
// differential test) and beat (the benchmark).

#include <cmath>
#include <vector>

#include "drawing/draw_scale.h"
#include "drawing/model.h"
#include "gfx/geometry.h"
#include "search/gap_search.h"

namespace tolva::reference {

inline std::vector<Tb_MarkCircle> ReferenceGapSearch(const TJGdata& m, double min, double max,
                                                     const GapSearchOptions& o) {
    std::vector<Tb_MarkCircle> marks;
    const int n = m.EntLineN;
    for (int i = 0; i <= n - 2; ++i) {
        const TJwwEntLine& la = m.EntLine[static_cast<std::size_t>(i)];
        const double sa = DrawScale(m, la.att);
        const double ax[2] = {la.x1 / sa, la.x2 / sa};
        const double ay[2] = {la.y1 / sa, la.y2 / sa};
        for (int j = i + 1; j < n; ++j) {
            const TJwwEntLine& lb = m.EntLine[static_cast<std::size_t>(j)];
            if (o.sameGroup && la.att.LGrp != lb.att.LGrp) continue;
            if (o.sameLayer && la.att.Lay != lb.att.Lay) continue;
            if (o.sameColor && la.att.Col != lb.att.Col) continue;
            if (o.sameLinetype && la.att.Ltp != lb.att.Ltp) continue;
            const double sb = DrawScale(m, lb.att);
            const double bx[2] = {lb.x1 / sb, lb.x2 / sb};
            const double by[2] = {lb.y1 / sb, lb.y2 / sb};
            // States 0..3: A1-B1, A1-B2, A2-B1, A2-B2.
            double best = Dist(ax[0], ay[0], bx[0], by[0]);
            int state = 0;
            const double d1 = Dist(ax[0], ay[0], bx[1], by[1]);
            if (best > d1) {
                best = d1;
                state = 1;
            }
            const double d2 = Dist(ax[1], ay[1], bx[0], by[0]);
            if (best > d2) {
                best = d2;
                state = 2;
            }
            const double d3 = Dist(ax[1], ay[1], bx[1], by[1]);
            if (best > d3) {
                best = d3;
                state = 3;
            }
            if (!(best >= min && best <= max)) continue;
            const int ea = state / 2;
            const int eb = state % 2;
            const Tb_MarkCircle mark{(ax[ea] + bx[eb]) / 2, (ay[ea] + by[eb]) / 2, 0.6 * best};
            bool repeated = false;
            for (const Tb_MarkCircle& k : marks) {
                if (std::fabs(k.cx - mark.cx) <= 1e-10 && std::fabs(k.cy - mark.cy) <= 1e-10 &&
                    std::fabs(k.cr - mark.cr) <= 1e-10) {
                    repeated = true;
                    break;
                }
            }
            if (!repeated) marks.push_back(mark);
        }
    }
    return marks;
}

}  // namespace tolva::reference
