#pragma once

#include <cstdint>
#include <vector>

#include "drawing/model.h"

namespace tolva {

// The ends that touch an end: closer to it than the minimum, in drawing
// millimetres. They form one node, which closing moves as one or not at
// all.
//
// Only the ends of the gaps and those near them matter, a few among a
// drawing's million: rather than a second grid of every end, the segments'
// ends are filed only in the cells (six maxima wide) that a question needs,
// each batch of cells in one pass over the segments. The arcs' ends, which
// are few, are all filed at once.
class TouchingEnds {
public:
    TouchingEnds(const TJGdata& model, double minimum, double maximum);

    // Files, in one pass, the segments' ends around each of `ends` (within
    // three maxima), so that the questions below about them and the ends
    // that touch them need no pass of their own.
    void Gather(const std::vector<std::uint32_t>& ends);

    // Every end other than `end` that touches it, into out (emptied first).
    void Find(std::uint32_t end, std::vector<std::uint32_t>& out);

    // Calls f(id) for every segment end (segment end `end` among them) that
    // lies within `reaches` times the maximum of segment end `end`, and for
    // some a little further.
    template <class F>
    void ForEachSegmentEndWithin(std::uint32_t end, int reaches, F&& f) {
        ForEachFiled(end, reaches * m_maximum, [&](std::uint32_t id) { f(id); });
    }

private:
    // A cell by the hash of its row and column, never 0: cells whose hashes
    // agree (all but never) are one, which only adds ends to look at.
    using Cell = std::uint64_t;
    static Cell CellOf(std::int64_t column, std::int64_t row);
    // A cell whose segment ends are filed: ids [begin, begin + count) of
    // m_filedIds; cell 0 for a free slot.
    struct Slot {
        Cell cell = 0;
        std::uint32_t begin = 0, count = 0;
    };

    // The cells within reach of end's place into cells; false for an end
    // whose place is not finite (it is at no finite distance from anything).
    bool CellsAround(std::uint32_t end, double reach, std::vector<Cell>& cells) const;
    std::size_t SlotOf(const Cell& c) const;  // the cell's slot, or where it would go
    const Slot* Filed(const Cell& c) const {
        const Slot& s = m_slots[SlotOf(c)];
        return s.cell != 0 ? &s : nullptr;
    }
    // Adds the cells not yet filed, and files the ends of every segment that
    // lies in them.
    void File(const std::vector<Cell>& cells);
    // Calls f(id) for every segment end filed in the cells within reach of
    // end, filing them first where they are not yet.
    template <class F>
    void ForEachFiled(std::uint32_t end, double reach, F&& f) {
        if (!CellsAround(end, reach, m_cells)) return;
        File(m_cells);
        for (const Cell& c : m_cells) {
            const Slot& s = *Filed(c);
            for (std::uint32_t k = s.begin; k < s.begin + s.count; ++k) f(m_filedIds[k]);
        }
    }

    struct Placed {
        double x = 0, y = 0;
        std::uint32_t id = 0;
    };
    void FindIn(const std::vector<Placed>& ends, std::uint32_t end, double x, double y,
                std::vector<std::uint32_t>& out) const;

    const TJGdata& m_model;
    double m_minimum, m_maximum;
    double m_perCell;           // cells per drawing millimetre
    std::vector<Slot> m_slots;  // open addressing, a power of two long, at most half used
    std::size_t m_used = 0;
    std::vector<std::uint32_t> m_filedIds;
    std::vector<Cell> m_cells;      // the cells of the last question
    std::vector<Placed> m_arcEnds;  // by x
};

}  // namespace tolva
