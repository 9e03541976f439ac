#pragma once

// The window around the preview, offscreen: a paint box of width × height
// pixels over an image on the Qt canvas, as in the window, marks ticked.

#include <QImage>

#include "gfx/qt/qt_canvas.h"
#include "ui/preview.h"

namespace tolva {

struct OffscreenHost : PreviewHost {
    OffscreenHost(int width, int height) : image(width, height, QImage::Format_RGB32), canvas(image) {}

    QImage image;
    QtCanvas canvas;

    Canvas& Screen() override { return canvas; }
    int PaintBoxWidth() const override { return image.width(); }
    int PaintBoxHeight() const override { return image.height(); }
    bool MarksTicked() const override { return true; }
    void WaitForEscapeRelease() override {}
};

}  // namespace tolva
