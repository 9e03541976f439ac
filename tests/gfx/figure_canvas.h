#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/recording_canvas.h"

namespace tolva {

// A recording canvas that also keeps what was drawn as figures: every
// MoveTo-LineTo pair as a line with the pen colour it had, every polyline
// and polygon with its points and the pen and brush it was drawn with.
class FigureCanvas : public RecordingCanvas {
public:
    struct Line {
        TPoint a, b;
        std::uint32_t pen;
    };
    struct Figure {
        std::vector<TPoint> points;
        std::uint32_t pen;
        std::uint32_t brush;
        BrushStyle brushStyle;
    };

    std::vector<Line> lines;
    std::vector<Figure> polylines;
    std::vector<Figure> polygons;

    void LineTo(int x, int y) override {
        lines.push_back({pos, {x, y}, penColor});
        RecordingCanvas::LineTo(x, y);
    }
    void Polyline(std::span<const TPoint> points) override {
        polylines.push_back(Keep(points));
        RecordingCanvas::Polyline(points);
    }
    void Polygon(std::span<const TPoint> points) override {
        polygons.push_back(Keep(points));
        RecordingCanvas::Polygon(points);
    }

    void Forget() {
        calls.clear();
        lines.clear();
        polylines.clear();
        polygons.clear();
    }

private:
    Figure Keep(std::span<const TPoint> points) const {
        return {{points.begin(), points.end()}, penColor, brushColor, brushStyle};
    }
};

}  // namespace tolva
