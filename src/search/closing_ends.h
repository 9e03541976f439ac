#pragma once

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
