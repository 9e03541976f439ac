#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/model.h"

namespace tolva {

// Finds, among the marks kept so far, any whose centre and radius each lie
// within 1e-10 of a new mark, without scanning them all. Marks are filed by
// grid cell of their centre in an open-addressing table; a new mark looks in
// the cells that its centre +- twice the tolerance falls into, which for a
// cell of about a thousandth of a millimetre is nearly always one. A mark
// whose centre is not finite is within the tolerance of no mark (the
// differences are not numbers) and is never filed.
class MarkIndex {
public:
    explicit MarkIndex(std::size_t expectedMarks);

    bool HasNear(const std::vector<Tb_MarkCircle>& marks, const Tb_MarkCircle& m) const {
        return FindNear(marks, m) >= 0;
    }
    // The index of a filed mark near m, the first filed of them; -1 for none.
    int FindNear(const std::vector<Tb_MarkCircle>& marks, const Tb_MarkCircle& m) const;
    // Files marks[index].
    void Add(const std::vector<Tb_MarkCircle>& marks, int index);

private:
    // One filed mark: its index and the upper half of its cell's hash, which
    // spares looking at the marks of other cells that share the slot range.
    struct Slot {
        std::uint32_t tag = 0;
        int mark = -1;  // -1: empty
    };

    std::size_t Home(std::uint64_t hash) const;
    void Insert(std::uint64_t hash, int mark);
    void Grow(const std::vector<Tb_MarkCircle>& marks);

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

}  // namespace tolva
