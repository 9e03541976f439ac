#pragma once

#include <cstdint>
#include <vector>

#include "gfx/canvas.h"

namespace tolva {

// The pixels of a one-pixel line from a to b, b left out: one pixel per step
// along the longer axis, the other coordinate rounded to the nearest pixel,
// halves to the smaller coordinate, as the host's platform draws its lines;
// so a line covers the same pixels whichever end it starts from. A caller
// can start and stop at any step, so a line whose ends lie far outside the
// picture costs only its visible steps. Coordinates lie within ±kPixelLimit.
class PixelLine {
public:
    PixelLine(TPoint a, TPoint b);

    // Number of pixels; 0 when a equals b.
    std::int64_t Length() const { return m_major; }

    // The steps whose pixels can lie within columns 0..w-1 and rows 0..h-1,
    // as [first, last); empty when first >= last.
    struct Steps {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    Steps StepsWithin(int w, int h) const;

    // Appends the pixels of steps (within 0..Length()) to out, in order.
    void AppendPixels(Steps steps, std::vector<TPoint>& out) const;

private:
    TPoint m_a;
    bool m_xMajor = true;
    std::int64_t m_major = 0;  // |difference| along the longer axis
    std::int64_t m_minor = 0;  // |difference| along the other axis
    int m_majorStep = 1;
    int m_minorStep = 1;
};

}  // namespace tolva
