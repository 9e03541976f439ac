#pragma once

// What the redraw benchmarks of both canvases draw: a generated floor plan
// fitted into the preview, and the same segments already turned into
// pixels for the plain loops they are measured against.

#include <optional>
#include <utility>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/draw_scale.h"
#include "drawing/model.h"
#include "drawing_gen.h"
#include "gfx/view_fit.h"
#include "gfx/view_state.h"

namespace tolva::gen {

// A plan of n segments in d, fitted into a width × height preview as the
// window fits a drawing when it opens.
inline void FitPlan(TJGdata& d, int n, int width, int height) {
    PlanOptions o;
    o.segments = n;
    GeneratePlan(d, o);
    ConfigureGraAtt();
    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);
}

// The line segments of d in pixels of the current view, without clipping.
inline std::vector<std::pair<TPoint, TPoint>> PixelSegments(const TJGdata& d) {
    std::vector<std::pair<TPoint, TPoint>> lines;
    lines.reserve(static_cast<std::size_t>(d.EntLineN));
    for (int i = 0; i < d.EntLineN; ++i) {
        const TJwwEntLine& e = d.EntLine[static_cast<std::size_t>(i)];
        const double f = DrawScale(d, e.att);
        const std::optional<TPoint> a = WorldToPixel(e.x1 / f, e.y1 / f);
        const std::optional<TPoint> b = WorldToPixel(e.x2 / f, e.y2 / f);
        if (a && b) lines.emplace_back(*a, *b);
    }
    return lines;
}

}  // namespace tolva::gen
