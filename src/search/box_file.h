#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/carrier.h"

namespace tolva {

// Rectangles filed for the question "which of them hold this point", for a
// crowd of them: the narrow ones by their left sides, the few wide ones (a
// long line's box across a cell of short ones: wider than four times the
// middle width) apart, looked at every time. Where many short pieces lie
// among a few long lines, the cells are as wide as the long lines make
// them, and a point would otherwise be tried against every piece of its
// cell.
class BoxFile {
public:
    void Clear() {
        m_narrow.clear();
        m_wide.clear();
    }
    void Add(const CarrierBox& b, std::uint32_t i) { m_narrow.push_back({b, i}); }
    // Puts the wide boxes apart and sorts the rest.
    void Sort() {
        if (m_narrow.empty()) return;
        m_widths.clear();
        for (const Filed& f : m_narrow) m_widths.push_back(f.box.x2 - f.box.x1);
        const auto middle = m_widths.begin() + static_cast<std::ptrdiff_t>(m_widths.size() / 2);
        std::nth_element(m_widths.begin(), middle, m_widths.end());
        const double wide = 4 * *middle;
        const auto apart = std::stable_partition(m_narrow.begin(), m_narrow.end(),
                                                 [&](const Filed& f) { return !(f.box.x2 - f.box.x1 > wide); });
        m_wide.assign(apart, m_narrow.end());
        m_narrow.erase(apart, m_narrow.end());
        std::sort(m_narrow.begin(), m_narrow.end(), [](const Filed& a, const Filed& b) {
            return a.box.x1 < b.box.x1 || (a.box.x1 == b.box.x1 && a.i < b.i);
        });
        m_widest = 0;
        for (const Filed& f : m_narrow) m_widest = std::max(m_widest, f.box.x2 - f.box.x1);
    }
    // Calls f(i) for every box that holds (x, y), the narrow ones first.
    template <class F>
    void ForEachHolding(double x, double y, F&& f) const {
        const auto holds = [&](const CarrierBox& b) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; };
        auto it = std::lower_bound(m_narrow.begin(), m_narrow.end(), x - m_widest,
                                   [](const Filed& a, double v) { return a.box.x1 < v; });
        for (; it != m_narrow.end() && it->box.x1 <= x; ++it) {
            if (holds(it->box)) f(it->i);
        }
        for (const Filed& w : m_wide) {
            if (holds(w.box)) f(w.i);
        }
    }

private:
    struct Filed {
        CarrierBox box;
        std::uint32_t i = 0;
    };
    std::vector<Filed> m_narrow, m_wide;
    std::vector<double> m_widths;
    double m_widest = 0;
};

}  // namespace tolva
