#include "ui/qt/splitter_bar.h"

#include <QMouseEvent>

#include <algorithm>

#include "ui/qt/dock_panel.h"

namespace tolva {

SplitterBar::SplitterBar(DockPanel& panel, QWidget& above, QWidget& fill)
    : m_panel(panel), m_above(above), m_fill(fill) {
    setCursor(Qt::SizeVerCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_dragging = true;
    m_startY = event->globalPosition().toPoint().y();
    m_startExtent = m_panel.Extent(&m_above);
    m_mostExtent = m_startExtent + m_fill.height();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    const int extent = m_startExtent + event->globalPosition().toPoint().y() - m_startY;
    m_panel.SetExtent(&m_above, std::clamp(extent, 0, m_mostExtent));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
    }
}

}  // namespace tolva
