/*
 * Decides whether two segments leave a gap and where its mark goes. CheckPair applies the
 * attribute filters, scales both segments to drawing millimetres and holds their nearest ends
 * against the limits; GapMark turns such a result into a circle.
 */
#include "search/gap_pair.h"

#include "drawing/draw_scale.h"
#include "gfx/geometry.h"
#include "search/gap_width.h"

namespace tolva {

ScaledSegment ScaledEnds(const TJGdata& model, const TJwwEntLine& line) {
    const double s = DrawScale(model, line.att);
    return {line.x1 / s, line.y1 / s, line.x2 / s, line.y2 / s};
}

NearestEnds FindNearestEnds(const ScaledSegment& a, const ScaledSegment& b) {
    const double d[4] = {Dist(a.x1, a.y1, b.x1, b.y1), Dist(a.x1, a.y1, b.x2, b.y2), Dist(a.x2, a.y2, b.x1, b.y1),
                         Dist(a.x2, a.y2, b.x2, b.y2)};
    NearestEnds n{d[0], 0};
    for (int k = 1; k < 4; ++k) {
        // Distances 5, 2, 2, 7 end in state 1. A NaN in d[0] stays, as no comparison with it is
        // true.
        if (n.best > d[k]) n = {d[k], k};
    }
    return n;
}

Tb_MarkCircle GapMark(const ScaledSegment& a, const ScaledSegment& b, const NearestEnds& n) {
    const int ka = EndOfA(n.state);
    const int kb = EndOfB(n.state);
    return {(EndX(a, ka) + EndX(b, kb)) / 2, (EndY(a, ka) + EndY(b, kb)) / 2, kMarkRadiusPerGap * n.best};
}

bool SameWhereAsked(const TJwwEntAttr& a, const TJwwEntAttr& b, const GapSearchOptions& options) {
    return (!options.sameGroup || a.LGrp == b.LGrp) && (!options.sameLayer || a.Lay == b.Lay) &&
           (!options.sameColor || a.Col == b.Col) && (!options.sameLinetype || a.Ltp == b.Ltp);
}

PairGap CheckPair(const TJGdata& model, int i, int j, double min, double max, const GapSearchOptions& options) {
    PairGap g;
    const TJwwEntLine& la = model.EntLine[static_cast<std::size_t>(i)];
    const TJwwEntLine& lb = model.EntLine[static_cast<std::size_t>(j)];
    // A pair filtered out here keeps zero ends and distance, so read accepted before the rest.
    if (!SameWhereAsked(la.att, lb.att, options)) return g;
    g.a = ScaledEnds(model, la);
    g.b = ScaledEnds(model, lb);
    g.nearest = FindNearestEnds(g.a, g.b);
    // A NaN distance fails both comparisons, so the pair is not accepted.
    g.accepted = g.nearest.best >= min && g.nearest.best <= max;
    return g;
}

}  // namespace tolva
