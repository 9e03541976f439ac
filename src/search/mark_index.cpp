#include "search/mark_index.h"

#include <algorithm>
#include <cmath>

#include "gfx/geometry.h"
#include "search/cell_key.h"

namespace tolva {

namespace {

// Two marks are the same gap when centre and radius each agree to 1e-10.
constexpr double kSameMark = 1e-10;
// Looking twice as far covers a difference that rounds down to the tolerance.
constexpr double kLookAround = 2 * kSameMark;
constexpr double kCellsPerUnit = 0x1p10;
constexpr std::size_t kLeastSlots = 64;

bool Filed(const Tb_MarkCircle& m) { return std::isfinite(m.cx) && std::isfinite(m.cy); }

bool SameMark(const Tb_MarkCircle& a, const Tb_MarkCircle& b) {
    return EqualVal(a.cx, b.cx) && EqualVal(a.cy, b.cy) && EqualVal(a.cr, b.cr);
}

std::uint64_t HashOf(const Tb_MarkCircle& m) {
    return CellHash(CellKey(m.cx, kCellsPerUnit), CellKey(m.cy, kCellsPerUnit));
}

std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

// A quarter of the slots stay empty at the expected count, and the table
// grows when more than four fifths are taken: linear probing stays short
// (the eight slots of a cache line) while the table takes 10 bytes a mark.
MarkIndex::MarkIndex(std::size_t expectedMarks)
    : m_slots(std::max(kLeastSlots, expectedMarks + expectedMarks / 4 + 1)) {}

// The lower half of the hash scaled onto the table: no power-of-two size needed.
std::size_t MarkIndex::Home(std::uint64_t hash) const {
    return static_cast<std::size_t>(((hash & 0xFFFFFFFFu) * m_slots.size()) >> 32);
}

int MarkIndex::FindNear(const std::vector<Tb_MarkCircle>& marks, const Tb_MarkCircle& m) const {
    if (m_used == 0 || !Filed(m)) return -1;
    int found = -1;
    // CellKey grows with its argument, so every centre within reach has a
    // key between these; the range spans one or two cells.
    const std::int64_t x0 = CellKey(m.cx - kLookAround, kCellsPerUnit), x1 = CellKey(m.cx + kLookAround, kCellsPerUnit);
    const std::int64_t y0 = CellKey(m.cy - kLookAround, kCellsPerUnit), y1 = CellKey(m.cy + kLookAround, kCellsPerUnit);
    for (std::int64_t ky = y0; ky <= y1; ++ky) {
        for (std::int64_t kx = x0; kx <= x1; ++kx) {
            const std::uint64_t hash = CellHash(kx, ky);
            const std::uint32_t tag = TagOf(hash);
            for (std::size_t s = Home(hash); m_slots[s].mark >= 0; s = s + 1 == m_slots.size() ? 0 : s + 1) {
                const int k = m_slots[s].mark;
                if (m_slots[s].tag == tag && (found < 0 || k < found) &&
                    SameMark(marks[static_cast<std::size_t>(k)], m))
                    found = k;
            }
        }
    }
    return found;
}

void MarkIndex::Add(const std::vector<Tb_MarkCircle>& marks, int index) {
    const Tb_MarkCircle& m = marks[static_cast<std::size_t>(index)];
    if (!Filed(m)) return;
    if (5 * (m_used + 1) > 4 * m_slots.size()) Grow(marks);
    Insert(HashOf(m), index);
}

void MarkIndex::Insert(std::uint64_t hash, int mark) {
    std::size_t s = Home(hash);
    while (m_slots[s].mark >= 0) s = s + 1 == m_slots.size() ? 0 : s + 1;
    m_slots[s] = {TagOf(hash), mark};
    ++m_used;
}

void MarkIndex::Grow(const std::vector<Tb_MarkCircle>& marks) {
    std::vector<Slot> old(2 * m_slots.size());
    old.swap(m_slots);
    m_used = 0;
    for (const Slot& s : old) {
        if (s.mark >= 0) Insert(HashOf(marks[static_cast<std::size_t>(s.mark)]), s.mark);
    }
}

}  // namespace tolva
