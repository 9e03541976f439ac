#include "search/carrier_index.h"

#include <algorithm>
#include <bit>

#include "search/carrier.h"
#include "search/cell_key.h"
#include "search/radix_sort.h"

namespace tolva {

namespace {

constexpr std::uint32_t kCarriersPerPoll = 4096;

}  // namespace

CarrierIndex::CarrierIndex(const TJGdata& model, double cell, const std::vector<Point>& chosen,
                           const std::function<bool()>& abort)
    : m_perCell(1 / cell) {
    // Half the slots stay empty: probes stay short.
    m_slots.resize(std::bit_ceil(std::max<std::size_t>(16, 18 * chosen.size())));
    for (const Point& p : chosen) {
        const std::int64_t kx = Key(p.x), ky = Key(p.y);
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dx = -1; dx <= 1; ++dx) Choose(kx + dx, ky + dy);
    }

    // Each filing is the cell's number above the carrier's id; sorted and
    // made unique, they fall into runs by cell.
    std::vector<std::uint64_t> filed;
    if (m_cells > 0) {
        const double step = cell / 2;
        const std::uint32_t n = CarrierCount(model);
        for (std::uint32_t id = 0; id < n; ++id) {
            if (id % kCarriersPerPoll == 0 && abort && abort()) {
                m_stopped = true;
                break;
            }
            std::int64_t last = -1;
            ForEachSample(CarrierOf(model, id), step, [&](double x, double y) {
                const std::int64_t w = Find(Key(x), Key(y));
                if (w < 0 || w == last) return;
                last = w;
                filed.push_back(static_cast<std::uint64_t>(w) << 32 | id);
            });
        }
    }
    SortByBitsFrom(filed, 0);
    filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
    m_first.assign(m_cells + 1, 0);
    m_ids.resize(filed.size());
    for (std::size_t k = 0; k < filed.size(); ++k) {
        ++m_first[static_cast<std::size_t>(filed[k] >> 32) + 1];
        m_ids[k] = static_cast<std::uint32_t>(filed[k]);
    }
    for (std::size_t w = 0; w < m_cells; ++w) m_first[w + 1] += m_first[w];
}

std::int64_t CarrierIndex::Key(double v) const { return CellKey(v, m_perCell); }

std::int64_t CarrierIndex::Find(std::int64_t kx, std::int64_t ky) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t k = CellHash(kx, ky) & mask;; k = (k + 1) & mask) {
        const Slot& s = m_slots[k];
        if (s.cell < 0) return -1;
        if (s.kx == kx && s.ky == ky) return s.cell;
    }
}

void CarrierIndex::Choose(std::int64_t kx, std::int64_t ky) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t k = CellHash(kx, ky) & mask;; k = (k + 1) & mask) {
        Slot& s = m_slots[k];
        if (s.cell >= 0 && s.kx == kx && s.ky == ky) return;
        if (s.cell < 0) {
            s = {kx, ky, static_cast<std::int64_t>(m_cells++)};
            return;
        }
    }
}

}  // namespace tolva
