/*
 * Turns a pen style into a table of alternating dash and gap lengths, picked once in the
 * constructor, and tells from a pixel's count along the path whether it is drawn. The tables are
 * static, so a pattern only points at them.
 */
#include "gfx/thin_path.h"

namespace tolva {

namespace {

// Dash and gap lengths in pixels.
constexpr std::int64_t kDash[] = {18, 6};
constexpr std::int64_t kDot[] = {3, 3};
constexpr std::int64_t kDashDot[] = {9, 6, 3, 6};
constexpr std::int64_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};

}  // namespace

PenPattern::PenPattern(PenStyle style) {
    const auto use = [this](std::span<const std::int64_t> runs) {
        m_runs = runs.data();
        m_count = static_cast<int>(runs.size());
        m_period = 0;
        for (const std::int64_t r : runs) m_period += r;
    };
    switch (style) {
        case PenStyle::Dash: use(kDash); break;
        case PenStyle::Dot: use(kDot); break;
        case PenStyle::DashDot: use(kDashDot); break;
        case PenStyle::DashDotDot: use(kDashDotDot); break;
        // Other styles keep the null table, which On takes as solid.
        default: break;
    }
}

bool PenPattern::On(std::int64_t step) const {
    if (m_runs == nullptr) {
        return true;
    }
    std::int64_t pos = step % m_period;
    for (int i = 0; i < m_count; ++i) {
        if (pos < m_runs[i]) {
            // Even entries are dashes. For Dash, step 44 gives 44 % 24 = 20, past the 18 and 2
            // into the gap.
            return i % 2 == 0;
        }
        pos -= m_runs[i];
    }
    return true;
}

}  // namespace tolva
