#pragma once

namespace tolva {

// The preview's surface keeps a picture that the window draws into at any
// time and the box puts on the screen at its next paint. This tells the
// paints the platform asks for by itself (first show, resize, uncovering),
// which must draw the picture again, from those that only show what the
// window has just drawn.
class PaintRequests {
public:
    // The window draws on the picture now; true when the box must ask for a
    // paint to show it (not while a paint is drawing).
    bool Drawing() {
        if (m_painting) {
            return false;
        }
        m_drawn = true;
        return true;
    }

    // A paint: systemPaint draws the picture first when nothing was drawn
    // on it since the last paint.
    template <class SystemPaint>
    void Paint(SystemPaint&& systemPaint) {
        m_painting = true;
        if (!m_drawn) {
            systemPaint();
        }
        m_drawn = false;
        m_painting = false;
    }

    // A resized box is painted again from the kept picture, whatever was
    // drawn on it before.
    void Resized() { m_drawn = false; }

private:
    bool m_drawn = false;     // drawn on since the last paint
    bool m_painting = false;  // inside a paint
};

}  // namespace tolva
