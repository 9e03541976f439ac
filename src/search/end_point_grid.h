#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/draw_scale.h"
#include "drawing/model.h"
#include "search/axis_code.h"
#include "search/cell_key.h"
#include "search/unfilled.h"

namespace tolva {

struct EndPoint {
    double x = 0, y = 0;
};

// End point `id` (segment * 2 + end) in drawing millimetres.
inline EndPoint EndPointOf(const TJGdata& model, std::uint32_t id) {
    const TJwwEntLine& l = model.EntLine[id >> 1];
    const double s = DrawScale(model, l.att);
    return (id & 1) == 0 ? EndPoint{l.x1 / s, l.y1 / s} : EndPoint{l.x2 / s, l.y2 / s};
}

// Starts loading the record of end point `id`'s segment, for a walk that
// will read it shortly: the records lie in drawing order, the walk goes by
// place, so nearly every read would otherwise wait for memory.
inline void PrefetchEndPoint(const TJGdata& model, std::uint32_t id) {
#if defined(__GNUC__)
    __builtin_prefetch(&model.EntLine[id >> 1]);
#else
    (void)model;
    (void)id;
#endif
}

// The same for a walk that reads the whole record of segment `id`: a record
// is as long as a cache line but need not start on one, so both lines it
// may lie in are fetched.
inline void PrefetchSegment(const TJGdata& model, std::uint32_t id) {
#if defined(__GNUC__)
    const auto* record = reinterpret_cast<const char*>(&model.EntLine[id]);
    __builtin_prefetch(record);
    __builtin_prefetch(record + sizeof(TJwwEntLine) - 1);
#else
    (void)model;
    (void)id;
#endif
}

// The end points of all segments filed by the square grid cell they lie in,
// cells `reach` wide: rows of cells from the bottom up, each row from left
// to right. Two points at most reach / 2 apart lie in the same cell or in
// neighbouring ones. A point that is not finite (a coordinate divided by a
// tiny scale may overflow) is at no finite distance from anything and is
// left out.
//
// Each point is one 8-byte key, its cell above its id: rows and columns are
// numbered by AxisCode, and where a drawing's spread leaves too few bits for
// both, neighbouring numbers share a cell (which only adds candidates to look
// at). The id takes the bits the cell leaves; where there are too few (more
// points than the spare bits can number), the id's high bits go into a
// second array beside the keys, so that the ids never take bits from the
// cells, whatever the number of points. The coordinates stay in the model;
// EndPointOf reads them.
class EndPointGrid {
public:
    // cellBits caps the bits of a cell key (at most 64); the tests lower it
    // to make rows and columns numbered by the keys that occur, and cells
    // share.
    EndPointGrid(const TJGdata& model, double reach, int cellBits = 64);

    std::size_t Size() const { return m_keys.size(); }
    std::uint32_t Id(std::size_t k) const {
        const auto low = static_cast<std::uint32_t>(m_keys[k] & m_idMask);
        return m_highIds.empty() ? low : low | m_highIds[k] << m_idBits;
    }
    std::uint64_t Row(std::size_t k) const { return m_rowShift >= 64 ? 0 : m_keys[k] >> m_rowShift; }
    std::uint64_t Column(std::size_t k) const { return (m_keys[k] >> m_idBits) & m_columnMask; }
    // One past the last point of the row that begins at `begin`.
    std::size_t RowEnd(std::size_t begin) const;

    // The row and column of the cell of a point that is in the grid.
    void CellOf(const EndPoint& p, std::uint64_t& row, std::uint64_t& column) const {
        row = Coarser(m_rows.Code(CellKey(p.y, m_perCell)));
        column = Coarser(m_columns.Code(CellKey(p.x, m_perCell)));
    }
    // Calls f(id) for every point in the cell of p (a point in the grid)
    // and in the eight around it.
    template <class F>
    void ForEachNear(const EndPoint& p, F&& f) const {
        std::uint64_t row = 0, column = 0;
        CellOf(p, row, column);
        for (std::uint64_t r = row == 0 ? 0 : row - 1; r <= row + 1; ++r) {
            std::size_t from = 0, to = 0;
            Span(r, column == 0 ? 0 : column - 1, column + 1, from, to);
            for (std::size_t k = from; k < to; ++k) f(Id(k));
        }
    }
    // The points of row `row` with columns from `first` to `last`, as
    // positions [from, to).
    void Span(std::uint64_t row, std::uint64_t first, std::uint64_t last, std::size_t& from, std::size_t& to) const;

private:
    std::uint64_t Key(std::uint64_t row, std::uint64_t column) const;
    std::uint64_t Coarser(std::uint64_t code) const { return m_coarser >= 64 ? 0 : code >> m_coarser; }

    double m_perCell;
    int m_idBits = 0, m_rowShift = 0, m_coarser = 0;  // m_idBits: the id bits in a key
    std::uint64_t m_idMask = 0, m_columnMask = 0;
    AxisCode m_rows{0, 0}, m_columns{0, 0};
    UnfilledVector<std::uint64_t> m_keys;
    UnfilledVector<std::uint32_t> m_highIds;  // the rest of each key's id, where the key has too few bits
};

}  // namespace tolva
