#pragma once

#include <cstdint>
#include <vector>

#include "drawing/model.h"
#include "gfx/geometry.h"

namespace tolva {

// The carriers a closing changes (those of the ends it moves, as they
// were), in drawing millimetres, and what lies near them: the search for
// open ends judges each end by what lies within a few maxima of it, so that
// the closed drawing needs searching only around these carriers. A moved
// end changes its carrier along its whole length (its direction by up to
// the minimum, a crossing far along it by rounding), so the whole carrier
// counts, not only the end.
//
// The carriers are filed in a coarse grid over their extent, each in the
// cells around it; a question looks at the carriers of one cell and
// measures.
class ClosingNeighbourhood {
public:
    // near: the distance Near answers for; reach (not less): the one
    // SegmentsNear answers for.
    ClosingNeighbourhood(const TJGdata& model, const std::vector<std::uint32_t>& carriers, double near, double reach);

    // Where no grid can be laid (no carriers, a place or a size that is not
    // finite, too many cells): the closed drawing is searched whole, and
    // every mark compared.
    bool Whole() const { return m_whole; }

    // Whether p lies within `near` of one of the carriers (not Whole).
    bool Near(const TPointD& p) const;

    // The segments of the model that come within reach of one of the
    // carriers, in the model's order, and a few beyond; any segment whose
    // place is not finite comes along too (not Whole).
    std::vector<std::uint32_t> SegmentsNear() const;

private:
    // A segment a-b, or a whole circle (centre a, radius r): an arc counts
    // as its circle, which is nearer everything than the arc.
    struct Body {
        bool circle = false;
        TPointD a, b;
        double r = 0;
    };
    static double Distance(const Body& body, const TPointD& p);
    static double Distance(const Body& body, const TPointD& a, const TPointD& b);
    bool Cell(const TPointD& p, std::size_t& cell) const;
    // How many cells of columns c0..c1 and rows r0..r1 hold a body.
    std::uint32_t Occupied(std::int64_t c0, std::int64_t r0, std::int64_t c1, std::int64_t r1) const;
    bool Reaches(const TPointD& from, const TPointD& to, const TPointD& a, const TPointD& b, int depth) const;
    template <class F>
    void ForEachSample(const TPointD& a, const TPointD& b, F&& f) const;

    const TJGdata& m_model;
    double m_near, m_reach;
    bool m_whole = true;
    std::vector<Body> m_bodies;
    double m_x0 = 0, m_y0 = 0, m_cell = 0;
    std::int64_t m_columns = 0, m_rows = 0;
    std::vector<std::uint32_t> m_first;     // cell -> its first entry in m_filed, one more at the end
    std::vector<std::uint32_t> m_filed;     // the bodies near each cell, cell by cell
    std::vector<std::uint32_t> m_occupied;  // (rows + 1) x (columns + 1): the cells holding a body up to each
};

}  // namespace tolva
