/*
 * Gathers a figure's points in the shared WorkPts, which the draw calls pass on through GraPolygon
 * or GraPolyline before emptying it.
 */
#include "gfx/work_points.h"

#include <algorithm>

#include "gfx/graph_f.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

void ClearWorkPts() {
    WorkPts.clear();
    WorkPtsN = 0;
}

}  // namespace

void AddWorkPt(double x, double y) {
    // WorkPtsN is clamped to the list's size, so resize can only shorten.
    WorkPts.resize(std::min(static_cast<std::size_t>(std::max(WorkPtsN, 0)), WorkPts.size()));
    WorkPts.push_back({x, y});
    WorkPtsN = static_cast<int>(WorkPts.size());
}

void DrawWorkPolygon(Canvas& C) {
    GraPolygon(C);
    ClearWorkPts();
}

void DrawWorkPolyline(Canvas& C) {
    GraPolyline(C);
    ClearWorkPts();
}

}  // namespace tolva
