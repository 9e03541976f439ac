#include "search/end_point_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "search/cell_key.h"
#include "search/radix_sort.h"
#include "util/fresh_memory.h"

namespace tolva {

namespace {

// Calls f(id, x, y) for every finite end point in id order.
template <class F>
void ForEachEnd(const TJGdata& model, F f) {
    for (int i = 0; i < model.EntLineN; ++i) {
        const auto id = static_cast<std::uint32_t>(2 * i);
        const EndPoint a = EndPointOf(model, id);
        const EndPoint b = EndPointOf(model, id + 1);
        if (std::isfinite(a.x) && std::isfinite(a.y)) f(id, a.x, a.y);
        if (std::isfinite(b.x) && std::isfinite(b.y)) f(id + 1, b.x, b.y);
    }
}

}  // namespace

EndPointGrid::EndPointGrid(const TJGdata& model, double reach, int cellBits) : m_perCell(1 / reach) {
    // CellKey never falls as the coordinate grows, so the keys of the least
    // and greatest coordinates bound all the others.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double xLeast = kInf, xGreatest = -kInf, yLeast = kInf, yGreatest = -kInf;
    std::size_t count = 0;
    ForEachEnd(model, [&](std::uint32_t, double x, double y) {
        xLeast = std::min(xLeast, x);
        xGreatest = std::max(xGreatest, x);
        yLeast = std::min(yLeast, y);
        yGreatest = std::max(yGreatest, y);
        ++count;
    });
    if (count == 0) return;

    cellBits = std::clamp(cellBits, 0, 64);
    m_rows = AxisCode(CellKey(yLeast, m_perCell), CellKey(yGreatest, m_perCell));
    m_columns = AxisCode(CellKey(xLeast, m_perCell), CellKey(xGreatest, m_perCell));
    if (m_rows.Bits() + m_columns.Bits() > cellBits) {
        std::vector<std::int64_t> rows, columns;
        rows.reserve(count);
        columns.reserve(count);
        ForEachEnd(model, [&](std::uint32_t, double x, double y) {
            rows.push_back(CellKey(y, m_perCell));
            columns.push_back(CellKey(x, m_perCell));
        });
        m_rows = AxisCode(std::move(rows));
        m_columns = AxisCode(std::move(columns));
    }
    while (std::max(0, m_rows.Bits() - m_coarser) + std::max(0, m_columns.Bits() - m_coarser) > cellBits) ++m_coarser;
    m_rowShift = std::max(0, m_columns.Bits() - m_coarser);
    m_columnMask = m_rowShift >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << m_rowShift) - 1;

    m_cells.reserve(count);
    m_ids.reserve(count);
    // A large drawing's keys fill megabytes at once: readied memory spares
    // a fault for every page.
    constexpr std::size_t kLargeRoom = std::size_t{4} << 20;
    if (count * sizeof(std::uint64_t) >= kLargeRoom) {
        PrepareFreshMemory(m_cells.data(), count * sizeof(std::uint64_t));
        PrepareFreshMemory(m_ids.data(), count * sizeof(std::uint32_t));
    }
    ForEachEnd(model, [&](std::uint32_t id, double x, double y) {
        std::uint64_t row = 0, column = 0;
        CellOf({x, y}, row, column);
        m_cells.push_back(Key(row, column));
        m_ids.push_back(id);
    });
    SortByKey(m_cells, m_ids);
}

std::uint64_t EndPointGrid::Key(std::uint64_t row, std::uint64_t column) const {
    return (m_rowShift >= 64 ? 0 : row << m_rowShift) | column;
}

std::size_t EndPointGrid::RowEnd(std::size_t begin) const {
    const std::uint64_t row = Row(begin);
    std::size_t end = begin + 1;
    while (end < m_cells.size() && Row(end) == row) ++end;
    return end;
}

void EndPointGrid::Span(std::uint64_t row, std::uint64_t first, std::uint64_t last, std::size_t& from,
                        std::size_t& to) const {
    from = to = 0;
    if (m_cells.empty() || row > Row(m_cells.size() - 1) || first > m_columnMask) return;
    const std::uint64_t low = Key(row, first);
    const std::uint64_t high = Key(row, std::min(last, m_columnMask));
    from = static_cast<std::size_t>(std::lower_bound(m_cells.begin(), m_cells.end(), low) - m_cells.begin());
    to = static_cast<std::size_t>(
        std::upper_bound(m_cells.begin() + static_cast<std::ptrdiff_t>(from), m_cells.end(), high) - m_cells.begin());
}

}  // namespace tolva
