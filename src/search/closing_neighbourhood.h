#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "drawing/model.h"
#include "gfx/geometry.h"

namespace tolva {

// The places where a closing changes the drawing (the ends it moves, as
// they were), in drawing millimetres, and what lies near them: the search
// for open ends judges each end by what lies within a few maxima of it, so
// that the closed drawing needs searching only around these places.
class ClosingNeighbourhood {
public:
    // near: the reach (positive) that Near answers for.
    ClosingNeighbourhood(std::vector<TPointD> places, double near);

    // Whether p lies within `near` of one of the places.
    bool Near(const TPointD& p) const;

    // The segments of model that come within reach of one of the places,
    // in the model's order, and a few beyond; any segment whose place is
    // not finite comes along too. All of them where the places cannot be
    // laid on a grid of reach (none, or not finite): whole is then true.
    std::vector<std::uint32_t> SegmentsNear(const TJGdata& model, double reach, bool& whole) const;

private:
    std::vector<TPointD> m_places;
    double m_near, m_perCell;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;  // cell -> places in it
};

}  // namespace tolva
