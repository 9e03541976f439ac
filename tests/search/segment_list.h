#pragma once

// Small drawings for the search tests, written as lists of segments.

#include <vector>

#include "../../bench/drawing_gen.h"
#include "drawing/model.h"

namespace tolva::testing {

struct Seg {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int grp = 0, lay = 0, col = 1, ltp = 1;
};

inline void AddSegs(TJGdata& d, const std::vector<Seg>& segs) {
    for (const Seg& s : segs) {
        TJwwEntAttr a;
        a.LGrp = s.grp;
        a.Lay = s.lay;
        a.Col = s.col;
        a.Ltp = s.ltp;
        gen::AddSegment(d, s.x1, s.y1, s.x2, s.y2, a);
    }
}

// The valid marks of the model.
inline std::vector<Tb_MarkCircle> MarksOf(const TJGdata& d) { return {d.b_mark.begin(), d.b_mark.begin() + d.b_markN}; }

}  // namespace tolva::testing
