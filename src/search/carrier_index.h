#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/model.h"
#include "search/carrier.h"

namespace tolva {

// The carriers' bodies filed by square grid cell: for every cell a body
// passes through, one 8-byte key, the cell (row above column) above the
// carrier's id, sorted. Segments are filed by the cells they pass, curves
// by samples an eighth of a cell apart and the cells round them, so that a
// cell holds every body that passes through it farther than Margin() (a
// rounding) from its border, and every body within some distance of a
// rectangle is filed in the cells the rectangle covers once widened by that
// distance and Margin().
//
// Cells are at least twice `reach` wide, so that what lies within reach of
// a point is in the 3 x 3 cells around the point's cell, and no narrower than the
// carriers' mean length, so that the samples of all bodies stay within a
// few per carrier; nor finer than the drawing's extent allows in the bits
// the ids leave: a drawing spread far and wide gets coarser cells, which
// only adds candidates.
class CarrierIndex {
public:
    // abort, when set, is asked every few thousand carriers; Stopped() says
    // whether it ended the filing early.
    CarrierIndex(const TJGdata& model, double reach, const std::function<bool()>& abort);

    bool Stopped() const { return m_stopped; }

    // The cell of a point, as one number (row above column), and its row and
    // column; the point must lie within the carriers' extent.
    std::uint64_t CellOf(double x, double y) const { return RowOfY(y) << m_columnBits | ColumnOfX(x); }
    std::uint64_t RowOfY(double y) const { return Code(y, m_yLeast, m_rowMost); }
    std::uint64_t ColumnOfX(double x) const { return Code(x, m_xLeast, m_columnMask); }
    // How far a point lies inside its cell: the distance to the cell's
    // nearest border (less than nothing in an edge cell that takes what lies
    // beyond the extent).
    double Depth(double x, double y) const;
    // How far inside a cell a body may pass without being filed in it: the
    // rounding of the cells' borders.
    double Margin() const { return m_margin; }
    std::uint64_t RowOf(std::uint64_t cell) const { return cell >> m_columnBits; }
    std::uint64_t ColumnOf(std::uint64_t cell) const { return cell & m_columnMask; }
    int CellBits() const { return m_rowBits + m_columnBits; }

    std::size_t Size() const { return m_keys.size(); }
    std::uint64_t Cell(std::size_t k) const { return m_keys[k] >> m_idBits; }
    std::uint64_t Row(std::size_t k) const { return m_keys[k] >> (m_idBits + m_columnBits); }
    std::uint64_t Column(std::size_t k) const { return (m_keys[k] >> m_idBits) & m_columnMask; }
    std::uint32_t Id(std::size_t k) const { return static_cast<std::uint32_t>(m_keys[k] & m_idMask); }
    // The first key of row `row` or of a later one.
    std::size_t RowStart(std::uint64_t row) const;

private:
    // Calls add(cell) for the cells of c's body, each once in a row.
    template <class F>
    void ForEachCell(const Carrier& c, double step, F&& add) const;
    // How many cells ForEachCell gives.
    std::uint64_t CellCount(const Carrier& c, double step) const;
    std::uint64_t Code(double v, double least, std::uint64_t most) const {
        const double u = (v - least) * m_perCell;
        // Clamped before it is converted: a point outside (or a NaN) lands
        // in an edge cell rather than beyond the integer's range. Within,
        // the conversion rounds down as floor would, without its call.
        if (!(u >= 1)) return 0;
        if (u >= static_cast<double>(most)) return most;
        return static_cast<std::uint64_t>(u);
    }

    double m_perCell = 1, m_xLeast = 0, m_yLeast = 0, m_margin = 0;
    int m_idBits = 1, m_rowBits = 0, m_columnBits = 0;
    std::uint64_t m_idMask = 1, m_columnMask = 0, m_rowMost = 0;
    std::vector<std::uint64_t> m_keys;
    bool m_stopped = false;
};

}  // namespace tolva
