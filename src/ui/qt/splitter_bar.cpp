/*
 * Feeds left-button drags to SplitterDrag: the press records the starting row and heights, and
 * moves apply the height it returns until release.
 */
#include "ui/qt/splitter_bar.h"

#include <QMouseEvent>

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
    m_drag.Start(event->globalPosition().toPoint().y(), m_panel.Extent(&m_above), m_fill.height());
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    // Pressed at row 500 with heights 200 and 300, row 560 gives 260 and row 900 stops at 500.
    if (const auto extent = m_drag.ExtentAt(event->globalPosition().toPoint().y())) {
        m_panel.SetExtent(&m_above, *extent);
    }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_drag.End();
    }
}

}  // namespace tolva
