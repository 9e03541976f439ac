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
        update();
    }
    return m_canvas;
}

void PaintBox::FitImage() {
    if (m_image.size() != size()) {
        m_image = QImage(size(), QImage::Format_RGB32);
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
    QPainter(this).drawImage(0, 0, m_image);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitImage();
    m_requests.Resized();
}

void PaintBox::Press(QMouseEvent* event, int extraBits) {
    if (!onMouseDown) {
        return;
    }
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int bits = extraBits;
    if (buttons & Qt::LeftButton) bits |= kBtnLeft;
    if (buttons & Qt::RightButton) bits |= kBtnRight;
    if (buttons & Qt::MiddleButton) bits |= kBtnMiddle;
    if (modifiers & Qt::ShiftModifier) bits |= kBtnShift;
    if (modifiers & Qt::AltModifier) bits |= kBtnAlt;
    if (modifiers & Qt::ControlModifier) bits |= kBtnCtrl;
    onMouseDown(bits, event->position().toPoint());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    Press(event, 0);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click as this event only.
    Press(event, kBtnDouble);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        onMouseMove(event->position().toPoint());
    }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) {
        onMouseUp(event->position().toPoint());
    }
}

}  // namespace tolva
