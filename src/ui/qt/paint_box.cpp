/*
 * Keeps the preview in an image that can be drawn at any time and copies it to the screen in the
 * paint event. FitImage runs before each use, so drawing and painting both find an image of the
 * box's current pixel size. Mouse events are converted to those pixels and passed to the callbacks
 * that are set.
 */
#include "ui/qt/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/mouse_gesture.h"

namespace tolva {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the image: nothing needs to be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Canvas& PaintBox::Screen() {
    FitImage();
    if (m_requests.Drawing()) {
        // Asking before the caller has drawn is enough, because update only queues a paint event
        // for the event loop.
        update();
    }
    return m_canvas;
}

// Rounded to whole pixels: a width of 333 at a ratio of 1.5 is 499.5 and becomes 500.
int PaintBox::PixelWidth() const { return qRound(width() * PixelRatio()); }

int PaintBox::PixelHeight() const { return qRound(height() * PixelRatio()); }

QPoint PaintBox::PixelOf(const QMouseEvent* event) const { return (event->position() * PixelRatio()).toPoint(); }

void PaintBox::FitImage() {
    const QSize pixels(PixelWidth(), PixelHeight());
    if (m_image.size() != pixels) {
        // A new size discards the old picture; the fill keeps uninitialised memory from showing
        // until it is drawn again.
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.fill(palette().window().color());
    }
}

void PaintBox::paintEvent(QPaintEvent*) {
    FitImage();
    m_requests.Paint([this] {
        if (onSystemPaint) {
            onSystemPaint();
        }
    });
    // One image pixel on one pixel of the screen.
    QPainter(this).drawImage(QRectF(QPointF(0, 0), QSizeF(m_image.size()) / PixelRatio()), m_image);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fitted before onResized, so that a handler drawing at once gets the new size.
    FitImage();
    m_requests.Resized();
    if (onResized) {
        onResized();
    }
}

void PaintBox::Press(QMouseEvent* event, int extraBits) {
    if (!onMouseDown) {
        return;
    }
    // These are all the buttons held, not just the new one: a left press with Ctrl gives kBtnLeft
    // | kBtnCtrl.
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int bits = extraBits;
    if (buttons & Qt::LeftButton) bits |= kBtnLeft;
    if (buttons & Qt::RightButton) bits |= kBtnRight;
    if (buttons & Qt::MiddleButton) bits |= kBtnMiddle;
    if (modifiers & Qt::ShiftModifier) bits |= kBtnShift;
    if (modifiers & Qt::AltModifier) bits |= kBtnAlt;
    if (modifiers & Qt::ControlModifier) bits |= kBtnCtrl;
    onMouseDown(bits, PixelOf(event));
}

void PaintBox::mousePressEvent(QMouseEvent* event) { Press(event, 0); }

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click as this event only.
    Press(event, kBtnDouble);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        onMouseMove(PixelOf(event));
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) {
        onMouseUp(PixelOf(event));
    }
}

}  // namespace tolva
