#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/model.h"

namespace tolva {

// The carriers whose bodies pass near a few chosen points, filed by square
// grid cell. Only the cells around the chosen points are kept: the search
// asks about its open ends alone, which are few beside the segments, so the
// index takes room for what lies near them and time for one look-up per
// sample of every body.
//
// Bodies are sampled at most half a cell apart, and each sample files its
// carrier in its cell once. A point of a body within 3/4 of a cell of a
// chosen point then has a sample in the 3 x 3 cells around that point's
// cell, so ForEachNear finds every carrier that comes that close.
class CarrierIndex {
public:
    struct Point {
        double x = 0, y = 0;
    };
    // abort, when set, is asked every few thousand carriers; Stopped() says
    // whether it ended the filing early.
    CarrierIndex(const TJGdata& model, double cell, const std::vector<Point>& chosen,
                 const std::function<bool()>& abort);

    bool Stopped() const { return m_stopped; }

    // Calls f(id) for every carrier filed around chosen point (x, y); a
    // carrier filed in several of those cells comes once for each.
    template <class F>
    void ForEachNear(double x, double y, F&& f) const {
        const std::int64_t kx = Key(x), ky = Key(y);
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                const std::int64_t w = Find(kx + dx, ky + dy);
                if (w < 0) continue;
                for (std::uint32_t k = m_first[static_cast<std::size_t>(w)]; k < m_first[static_cast<std::size_t>(w) + 1];
                     ++k)
                    f(m_ids[k]);
            }
        }
    }

private:
    struct Slot {
        std::int64_t kx = 0, ky = 0;
        std::int64_t cell = -1;  // -1: empty
    };

    std::int64_t Key(double v) const;
    std::int64_t Find(std::int64_t kx, std::int64_t ky) const;
    void Choose(std::int64_t kx, std::int64_t ky);

    double m_perCell;
    std::vector<Slot> m_slots;
    std::size_t m_cells = 0;
    std::vector<std::uint32_t> m_first, m_ids;
    bool m_stopped = false;
};

}  // namespace tolva
