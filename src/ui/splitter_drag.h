#pragma once

#include <algorithm>
#include <optional>

namespace tolva {

// A drag of the bar between a top-docked panel and the panel that fills the
// space below it: the docked panel's height follows the mouse, and the
// filling one takes up the difference, down to nothing. Rows are screen
// pixels, so the bar's own movement does not disturb the drag.
class SplitterDrag {
public:
    // The button went down at row y over the bar; extent is the docked
    // panel's height and fillHeight the filling panel's.
    void Start(int y, int extent, int fillHeight) {
        m_dragging = true;
        m_startY = y;
        m_startExtent = extent;
        m_mostExtent = extent + fillHeight;
    }

    // The docked panel's height for the mouse at row y; nothing when no
    // drag is under way.
    std::optional<int> ExtentAt(int y) const {
        if (!m_dragging) {
            return std::nullopt;
        }
        return std::clamp(m_startExtent + y - m_startY, 0, std::max(m_mostExtent, 0));
    }

    void End() { m_dragging = false; }

private:
    bool m_dragging = false;
    int m_startY = 0;
    int m_startExtent = 0;
    int m_mostExtent = 0;
};

}  // namespace tolva
