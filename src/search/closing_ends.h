#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/model.h"
#include "search/end_point_grid.h"

namespace tolva {

// The ends that touch an end: closer to it than the minimum, in drawing
// millimetres. They form one node, which closing moves as one or not at
// all. The segments' ends are found through the search's grid; the arcs'
// ends, which are few, in order of x; and the segments' ends in order of x
// only once an arc's end asks, so that a drawing without arcs pays nothing.
class TouchingEnds {
public:
    TouchingEnds(const TJGdata& model, double minimum, double maximum);

    // Every end other than `end` that touches it, into out (emptied first).
    void Find(std::uint32_t end, std::vector<std::uint32_t>& out);

    // Calls f(id) for every segment end (segment end `end` among them) that
    // lies within `reaches` times the maximum of segment end `end`, and for
    // some a little further.
    template <class F>
    void ForEachSegmentEndWithin(std::uint32_t end, int reaches, F&& f) const {
        // Points a maximum apart lie in neighbouring cells at most, so a
        // ring of cells per maximum.
        const EndPoint p = EndPointOf(m_model, end);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        std::uint64_t row = 0, column = 0;
        m_grid.CellOf(p, row, column);
        const auto rings = static_cast<std::uint64_t>(reaches);
        for (std::uint64_t r = row < rings ? 0 : row - rings; r <= row + rings; ++r) {
            std::size_t from = 0, to = 0;
            m_grid.Span(r, column < rings ? 0 : column - rings, column + rings, from, to);
            for (std::size_t k = from; k < to; ++k) f(m_grid.Id(k));
        }
    }

private:
    struct Placed {
        double x = 0, y = 0;
        std::uint32_t id = 0;
    };
    static std::vector<Placed> Sorted(std::vector<Placed> ends);
    void FindIn(const std::vector<Placed>& ends, std::uint32_t end, double x, double y,
                std::vector<std::uint32_t>& out) const;

    const TJGdata& m_model;
    double m_minimum;
    EndPointGrid m_grid;
    std::vector<Placed> m_arcEnds, m_segmentEnds;
    bool m_segmentEndsSorted = false;
};

}  // namespace tolva
