#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/pixel_line.h"

namespace tolva {

// The dash pattern of a one-pixel pen, as the host's platform draws it:
// runs of pixels on and off along the path.
class PenPattern {
public:
    explicit PenPattern(PenStyle style);
    // Whether pixel `step` of a path falls on a dash rather than a gap; a
    // solid pen has no gaps.
    bool On(std::int64_t step) const;

private:
    const std::int64_t* m_runs = nullptr;  // none for a solid pen
    int m_count = 0;
    std::int64_t m_period = 1;
};

// Walks the pixels of a one-pixel pen's path through points within columns
// 0..w-1 and rows 0..h-1, calling put(pixel, on) with on false in the gaps
// of the pen's pattern, which runs on from line to line. Each line leaves
// out its end pixel; the final point's pixel comes last, when lastPixel is
// set. Lines with an end beyond kPixelLimit are left out; lines far outside
// the picture cost only their visible steps. `scratch` holds the pixels of
// one line, so that repeated calls need not allocate.
template <class Put>
void WalkThinPath(std::span<const TPoint> points, PenStyle style, bool lastPixel, int w, int h,
                  std::vector<TPoint>& scratch, Put put) {
    if (style == PenStyle::Clear || points.empty()) {
        return;
    }
    const auto within = [](TPoint p) {
        return p.x >= -kPixelLimit && p.x <= kPixelLimit && p.y >= -kPixelLimit && p.y <= kPixelLimit;
    };
    const PenPattern pattern(style);
    std::int64_t step = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!within(points[i - 1]) || !within(points[i])) {
            continue;
        }
        const PixelLine line(points[i - 1], points[i]);
        const PixelLine::Steps steps = line.StepsWithin(w, h);
        scratch.clear();
        line.AppendPixels(steps, scratch);
        for (std::size_t j = 0; j < scratch.size(); ++j) {
            const TPoint p = scratch[j];
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) {
                put(p, pattern.On(step + steps.first + static_cast<std::int64_t>(j)));
            }
        }
        step += line.Length();
    }
    const TPoint last = points.back();
    if (lastPixel && last.x >= 0 && last.y >= 0 && last.x < w && last.y < h) {
        put(last, pattern.On(step));
    }
}

}  // namespace tolva
