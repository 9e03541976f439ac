#pragma once

#include <string>

#include "gfx/recording_canvas.h"
#include "ui/preview.h"

namespace tolva {

// A window around a Preview that records what is drawn; waiting for Escape
// is written into the same record, so its order against the drawing shows.
struct FakePreviewHost : PreviewHost {
    RecordingCanvas canvas;
    int width = 200;
    int height = 100;
    bool marks = false;

    Canvas& Screen() override { return canvas; }
    int PaintBoxWidth() const override { return width; }
    int PaintBoxHeight() const override { return height; }
    bool MarksTicked() const override { return marks; }
    void WaitForEscapeRelease() override { canvas.calls.push_back("WaitForEscapeRelease"); }
};

}  // namespace tolva
