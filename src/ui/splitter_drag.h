#pragma once

#include <algorithm>
#include <optional>

namespace tolva {

// A drag of the bar between a docked panel and the panel that fills the
// space beside it: the docked panel's extent follows the mouse, and the
// filling one takes up the difference, down to what it keeps. Positions are
// screen pixels, so the bar's own movement does not disturb the drag: rows
// for a bar below a top-docked panel, columns negated for a bar left of a
// right-docked one (moving left widens it).
class SplitterDrag {
public:
    // The button went down at position at over the bar; extent is the
    // docked panel's, fillRoom what the filling panel can give up, and the
    // docked panel is never made smaller than least (unless it already is).
    void Start(int at, int extent, int fillRoom, int least = 0) {
        m_dragging = true;
        m_startAt = at;
        m_startExtent = extent;
        m_mostExtent = std::max(extent + fillRoom, extent);
        m_leastExtent = std::min(least, extent);
    }

    // The docked panel's extent for the mouse at position at; nothing when
    // no drag is under way.
    std::optional<int> ExtentAt(int at) const {
        if (!m_dragging) {
            return std::nullopt;
        }
        return std::clamp(m_startExtent + at - m_startAt, std::max(m_leastExtent, 0), std::max(m_mostExtent, 0));
    }

    void End() { m_dragging = false; }

private:
    bool m_dragging = false;
    int m_startAt = 0;
    int m_startExtent = 0;
    int m_mostExtent = 0;
    int m_leastExtent = 0;
};

}  // namespace tolva
