#include "search/closing_ends.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "search/cell_key.h"
#include "search/closing_carrier.h"
#include "search/end_point_grid.h"
#include "search/in_parts.h"

namespace tolva {

namespace {

// The cells a question needs are marked in a filter of this many bits by
// their hash, so that the pass over the segments looks up the cell of an
// end only where its bit is set: nearly every end lies far from every gap.
constexpr std::size_t kFilterBits = std::size_t{1} << 22;

}  // namespace

TouchingEnds::TouchingEnds(const TJGdata& model, double minimum, double maximum)
    : m_model(model), m_minimum(minimum), m_maximum(maximum), m_slots(64) {
    // A question reaches three maxima at most, a quarter of a cell: it needs
    // the cell of its end and, where it lies near a side or a corner, those
    // beyond it.
    const double perCell = 1 / (12 * maximum);
    m_perCell = std::isfinite(perCell) && perCell > 0 ? perCell : 1;
    const auto first = 2 * static_cast<std::uint32_t>(std::max(0, model.EntLineN));
    const std::uint32_t last = 2 * static_cast<std::uint32_t>(std::max(0, model.EntLineN + model.EntArcN));
    for (std::uint32_t id = first; id < last; ++id) {
        const TPointD p = EndIn(model, id, 1);
        if (std::isfinite(p.x) && std::isfinite(p.y)) m_arcEnds.push_back({p.x, p.y, id});
    }
    std::sort(m_arcEnds.begin(), m_arcEnds.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
}

bool TouchingEnds::CellsAround(std::uint32_t end, double reach, std::vector<Cell>& cells) const {
    cells.clear();
    const TPointD p = EndIn(m_model, end, 1);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // The keys of the coordinates reach either way. Keys more than two
    // apart only come where the keys of a coordinate's bits begin (see
    // CellKey): there neighbouring doubles lie cells apart, and the few
    // doubles within reach have the keys of its ends and of the middle.
    struct Keys {
        std::array<std::int64_t, 3> k{};
        std::size_t n = 0;
    };
    auto keys = [&](double v) {
        Keys out;
        const std::int64_t low = CellKey(v - reach, m_perCell), high = CellKey(v + reach, m_perCell);
        if (static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) <= 2) {
            for (std::int64_t k = low; k <= high; ++k) out.k[out.n++] = k;
            return out;
        }
        const std::int64_t middle = CellKey(v, m_perCell);
        out.k[out.n++] = low;
        if (middle != low) out.k[out.n++] = middle;
        if (high != middle) out.k[out.n++] = high;
        return out;
    };
    const Keys xs = keys(p.x), ys = keys(p.y);
    for (std::size_t j = 0; j < ys.n; ++j) {
        for (std::size_t i = 0; i < xs.n; ++i) cells.push_back(CellOf(xs.k[i], ys.k[j]));
    }
    return true;
}

void TouchingEnds::Gather(const std::vector<std::uint32_t>& ends) {
    std::vector<Cell> cells;
    for (const std::uint32_t end : ends) {
        if (!CellsAround(end, 3 * m_maximum, m_cells)) continue;
        for (const Cell& c : m_cells) {
            if (!Filed(c)) cells.push_back(c);
        }
    }
    File(cells);
}

TouchingEnds::Cell TouchingEnds::CellOf(std::int64_t column, std::int64_t row) {
    const std::uint64_t h = CellHash(column, row);
    return h != 0 ? h : 1;
}

std::size_t TouchingEnds::SlotOf(const Cell& c) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t k = c & mask;; k = (k + 1) & mask) {
        if (m_slots[k].cell == 0 || m_slots[k].cell == c) return k;
    }
}

void TouchingEnds::File(const std::vector<Cell>& cells) {
    // The new cells into the table, which stays at most half full: grown
    // once for all of them.
    std::size_t size = m_slots.size();
    while (2 * (m_used + cells.size()) > size) size *= 2;
    if (size > m_slots.size()) {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        for (const Slot& s : old) {
            if (s.cell != 0) m_slots[SlotOf(s.cell)] = s;
        }
    }
    std::vector<std::size_t> fresh;
    for (const Cell& c : cells) {
        const std::size_t k = SlotOf(c);
        if (m_slots[k].cell != 0) continue;
        m_slots[k] = {c, 0, 0};
        ++m_used;
        fresh.push_back(k);
    }
    if (fresh.empty()) return;
    std::vector<bool> isFresh(m_slots.size(), false);
    std::vector<std::uint64_t> filter(kFilterBits / 64, 0);
    for (const std::size_t k : fresh) {
        isFresh[k] = true;
        const std::uint64_t bit = m_slots[k].cell % kFilterBits;
        filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    // One pass over the segments' ends, in parts: each part lists the ends
    // it finds in a fresh cell with that cell's slot.
    const auto ids = 2 * static_cast<std::size_t>(std::max(0, m_model.EntLineN));
    const int parts = PartsFor(ids);
    std::vector<std::vector<std::pair<std::size_t, std::uint32_t>>> found(static_cast<std::size_t>(parts));
    InParts(parts, [&](int part) {
        auto& out = found[static_cast<std::size_t>(part)];
        const std::size_t last = FirstOfPart(ids, parts, part + 1);
        for (std::size_t id = FirstOfPart(ids, parts, part); id < last; ++id) {
            const EndPoint p = EndPointOf(m_model, static_cast<std::uint32_t>(id));
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            const Cell c = CellOf(CellKey(p.x, m_perCell), CellKey(p.y, m_perCell));
            const std::uint64_t bit = c % kFilterBits;
            if ((filter[bit / 64] >> (bit % 64) & 1) == 0) continue;
            const std::size_t k = SlotOf(c);
            if (m_slots[k].cell != 0 && isFresh[k]) out.emplace_back(k, static_cast<std::uint32_t>(id));
        }
    });
    // Each fresh cell's ends together, in the order of their ids.
    for (const auto& f : found) {
        for (const auto& [k, id] : f) ++m_slots[k].count;
    }
    for (const std::size_t k : fresh) {
        m_slots[k].begin = static_cast<std::uint32_t>(m_filedIds.size());
        m_filedIds.resize(m_filedIds.size() + m_slots[k].count);
        m_slots[k].count = 0;
    }
    for (const auto& f : found) {
        for (const auto& [k, id] : f) m_filedIds[m_slots[k].begin + m_slots[k].count++] = id;
    }
}

void TouchingEnds::FindIn(const std::vector<Placed>& ends, std::uint32_t end, double x, double y,
                          std::vector<std::uint32_t>& out) const {
    // The places are quotients by the scale, rounded: the window is wider
    // by what rounding may have moved them.
    const double window = TouchTolerance(m_minimum, std::fabs(x));
    auto it = std::lower_bound(ends.begin(), ends.end(), x - window, [](const Placed& a, double v) { return a.x < v; });
    for (; it != ends.end() && it->x <= x + window; ++it) {
        if (it->id != end && std::fabs(it->y - y) <= window && EndDistance(m_model, end, it->id) < m_minimum)
            out.push_back(it->id);
    }
}

void TouchingEnds::Find(std::uint32_t end, std::vector<std::uint32_t>& out) {
    out.clear();
    const TPointD p = EndIn(m_model, end, 1);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // The segments' ends whose places may lie within the minimum, widened by
    // what rounding may have moved them, but never beyond what the cells
    // hold at hand.
    const double magnitude = std::max(std::fabs(p.x), std::fabs(p.y));
    const double reach = std::min(m_minimum + 8 * std::numeric_limits<double>::epsilon() * magnitude, 3 * m_maximum);
    ForEachFiled(end, reach, [&](std::uint32_t id) {
        if (id != end && EndDistance(m_model, end, id) < m_minimum) out.push_back(id);
    });
    FindIn(m_arcEnds, end, p.x, p.y, out);
}

}  // namespace tolva
