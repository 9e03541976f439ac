#pragma once

#include "drawing/model.h"

namespace tolva {

// How an arc entity runs, in radians: counter-clockwise from s through d,
// both taken from the stored degrees brought into [0, 360), the sweep from
// ea − sa. A sweep within 1e-10 degrees of 0 (sa = ea, or a whole number of
// turns apart) is the whole figure. ka is the tilt.
struct ArcRun {
    double s = 0.0;
    double d = 0.0;
    double ka = 0.0;
    bool whole = false;
};

ArcRun ArcRunOf(const TJwwEntArc& e);

}  // namespace tolva
