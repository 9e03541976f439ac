#include "search/closing_meeting.h"

#include <algorithm>
#include <cmath>

#include "search/closing_crossing.h"

namespace tolva {

namespace {

bool OnEvery(const std::vector<ClosingCarrier>& carriers, const TPointD& p, double tolerance) {
    for (const ClosingCarrier& k : carriers) {
        if (!(DistanceTo(k, p) <= tolerance)) return false;
    }
    return true;
}

std::vector<ClosingCarrier> Distinct(const std::vector<ClosingCarrier>& carriers, double tolerance) {
    std::vector<ClosingCarrier> out;
    for (const ClosingCarrier& k : carriers) {
        bool known = false;
        for (const ClosingCarrier& u : out) known = known || SameCarrier(k, u, tolerance);
        if (!known) out.push_back(k);
    }
    return out;
}

TPointD Mean(const ClosingPlace& place) {
    TPointD m;
    for (const auto* points : {&place.nodes, &place.bodies}) {
        for (const TPointD& p : *points) {
            m.x += p.x;
            m.y += p.y;
        }
    }
    const auto n = static_cast<double>(place.nodes.size() + place.bodies.size());
    return {m.x / n, m.y / n};
}

// Halfway: the mean of the nodes brought onto the carrier. Two pieces of a
// level line keep its level exactly (Project); the middle of two ends on
// one circle is brought out to the circle along its radius.
Meeting Halfway(const ClosingCarrier& k, const ClosingPlace& place, double tolerance) {
    TPointD m = Mean(place);
    if (k.shape == ClosingShape::Circle && m.x == k.c.x && m.y == k.c.y) return {GapFate::NoCrossing, {}};
    m = Project(k, m);
    if (!OnEvery(place.carriers, m, tolerance)) return {GapFate::NotOnePoint, {}};
    return {GapFate::Closed, m};
}

// Lines that part by less than what touches over the maximum run side by
// side as far as closing can tell: a jog, not a corner far off.
bool Parallel(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance, double reach) {
    const double kx = k.b.x - k.a.x, ky = k.b.y - k.a.y, lx = l.b.x - l.a.x, ly = l.b.y - l.a.y;
    return !(std::fabs(kx * ly - ky * lx) / (std::hypot(kx, ky) * std::hypot(lx, ly)) * reach > tolerance);
}

}  // namespace

Meeting MeetingPoint(const ClosingPlace& place, double tolerance, double reach) {
    for (const ClosingCarrier& k : place.carriers) {
        if (k.shape == ClosingShape::None) return {GapFate::NoCarrier, {}};
    }
    for (const TPointD& j : place.joints) {
        if (OnEvery(place.carriers, j, tolerance)) return {GapFate::Closed, j};
    }
    const std::vector<ClosingCarrier> distinct = Distinct(place.carriers, tolerance);
    if (distinct.empty() || place.nodes.empty()) return {GapFate::NoCarrier, {}};
    if (distinct.size() == 1) return Halfway(distinct.front(), place, tolerance);

    // On every carrier as far as the doubles tell, not just within what
    // touches: a drawn end near the crossing is no reason to miss it.
    for (const TPointD& p : place.nodes) {
        if (OnEvery(place.carriers, p, TouchTolerance(0, std::max(std::fabs(p.x), std::fabs(p.y)))))
            return {GapFate::Closed, p};
    }
    const ClosingCarrier& k = distinct[0];
    const ClosingCarrier& l = distinct[1];
    const ClosingCrossings c = CrossingsOf(k, l, tolerance, place.near);
    // The crossings nearest the gap first.
    int first = 0;
    if (c.count == 2 &&
        Dist(place.near.x, place.near.y, c.at[1].x, c.at[1].y) < Dist(place.near.x, place.near.y, c.at[0].x, c.at[0].y))
        first = 1;
    bool inReach = false;
    for (int n = 0; n < c.count; ++n) {
        const TPointD& p = c.at[static_cast<std::size_t>(n == 0 ? first : 1 - first)];
        if (!(Dist(place.near.x, place.near.y, p.x, p.y) <= reach)) continue;
        inReach = true;
        if (OnEvery(place.carriers, p, tolerance)) return {GapFate::Closed, p};
    }
    if (inReach) return {GapFate::NotOnePoint, {}};
    if (k.shape == ClosingShape::Line && l.shape == ClosingShape::Line)
        return {Parallel(k, l, tolerance, reach) ? GapFate::Jog : GapFate::TooFar, {}};
    return {c.count == 0 ? GapFate::NoCrossing : GapFate::TooFar, {}};
}

}  // namespace tolva
