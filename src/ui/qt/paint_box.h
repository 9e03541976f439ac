#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

#include "gfx/qt/qt_canvas.h"
#include "ui/paint_requests.h"

namespace tolva {

// The preview's surface. Qt lets a widget paint only in its paint event, so
// the box keeps an image of what it shows: the window draws into that image
// through Screen() at any time, and the next paint event puts it on the
// screen. A paint event the system asks for (first show, resize, expose)
// first calls onSystemPaint, which draws the picture again into the image.
class PaintBox final : public QWidget {
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The canvas over the image, as large as the box in the screen's own
    // pixels (so that the preview is as sharp as the screen, whatever Qt's
    // scale); what is drawn on it shows at the next paint.
    Canvas& Screen();
    // The box's size in the screen's pixels, and how many of them make one
    // of Qt's device-independent pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    double PixelRatio() const { return devicePixelRatioF(); }
    const QImage& Image() const { return m_image; }

    std::function<void()> onSystemPaint;
    // Mouse positions are the screen's pixels of the image.
    // bits: the buttons and modifiers held, as MouseBtnState counts them.
    std::function<void(int bits, QPoint pixel)> onMouseDown;
    std::function<void(QPoint pixel)> onMouseMove;
    std::function<void(QPoint pixel)> onMouseUp;
    // The box has a new size (the window's, or the bar beside it moved).
    std::function<void()> onResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitImage();
    void Press(QMouseEvent* event, int extraBits);
    QPoint PixelOf(const QMouseEvent* event) const;

    QImage m_image;
    QtCanvas m_canvas{m_image};
    PaintRequests m_requests;
};

}  // namespace tolva
