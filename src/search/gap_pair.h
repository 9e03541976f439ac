#pragma once

#include "drawing/model.h"
#include "search/gap_search.h"

namespace tolva {

// A segment's end points in drawing millimetres.
struct ScaledSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

ScaledSegment ScaledEnds(const TJGdata& model, const TJwwEntLine& line);

// End point k (0 or 1) of a segment.
inline double EndX(const ScaledSegment& s, int k) { return k == 0 ? s.x1 : s.x2; }
inline double EndY(const ScaledSegment& s, int k) { return k == 0 ? s.y1 : s.y2; }

// The nearest pair of end points of segments a and b. state says which:
// 0 a1-b1, 1 a1-b2, 2 a2-b1, 3 a2-b2.
struct NearestEnds {
    double best = 0;
    int state = 0;
};

// The four end-point distances taken in state order; a later one wins only
// when strictly shorter, so on equal distances the lower state stays.
NearestEnds FindNearestEnds(const ScaledSegment& a, const ScaledSegment& b);

inline int EndOfA(int state) { return state >> 1; }
inline int EndOfB(int state) { return state & 1; }

// The mark of a gap: centred between the two nearest end points, radius
// 0.6 times the gap.
Tb_MarkCircle GapMark(const ScaledSegment& a, const ScaledSegment& b, const NearestEnds& n);

// Segments i < j as the search judges them: left out by a filter, or their
// nearest ends and whether those lie between the limits, both included.
struct PairGap {
    ScaledSegment a, b;
    NearestEnds nearest;
    bool accepted = false;
};

PairGap CheckPair(const TJGdata& model, int i, int j, double min, double max, const GapSearchOptions& options);

// True when no ticked filter finds the compared attribute different. The
// layer filter compares the layer number alone: layer 3 of two groups is the
// same layer unless the group filter is ticked too.
bool SameWhereAsked(const TJwwEntAttr& a, const TJwwEntAttr& b, const GapSearchOptions& options);

}  // namespace tolva
