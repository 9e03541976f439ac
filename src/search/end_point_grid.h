#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/model.h"
#include "search/cell_key.h"

namespace tolva {

// One end point of a segment in drawing millimetres; id is segment * 2 + end.
struct EndPoint {
    double x = 0, y = 0;
    std::uint32_t id = 0;
};

// The end points of all segments, sorted into grid rows `reach` high and by
// x within a row. Two points at most reach / 2 apart lie in the same row or
// in neighbouring rows, and within reach of each other in x. A point that is
// not finite (a coordinate divided by a tiny scale may overflow) is at no
// finite distance from anything and is left out.
class EndPointGrid {
public:
    EndPointGrid(const TJGdata& model, double reach);

    const std::vector<EndPoint>& Points() const { return m_points; }
    double Reach() const { return m_reach; }
    std::int64_t RowOf(const EndPoint& p) const { return CellKey(p.y, m_reach); }
    // One past the last point of the row that begins at `begin`.
    std::size_t RowEnd(std::size_t begin) const;
    // The points of row `row` with x from x - reach to x + reach, as
    // positions [first, last) into Points().
    void Window(std::int64_t row, double x, std::size_t& first, std::size_t& last) const;

private:
    double m_reach;
    std::vector<EndPoint> m_points;
};

}  // namespace tolva
