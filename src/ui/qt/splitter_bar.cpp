/*
 * Turns mouse drags on the bar into a new extent for the docked widget. A left press gives m_drag
 * the starting position and the limits, moves ask it for an extent and pass that to the panel, and
 * a left release ends the drag. Moves outside a drag change nothing.
 */
#include "ui/qt/splitter_bar.h"

#include <QMouseEvent>

#include "ui/qt/dock_panel.h"

namespace tolva {

SplitterBar::SplitterBar(DockPanel& panel, QWidget& docked, QWidget& fill, Qt::Orientation drag, int least,
                         int fillKeeps)
    : m_panel(panel), m_docked(docked), m_fill(fill), m_orientation(drag), m_least(least), m_fillKeeps(fillKeeps) {
    setCursor(drag == Qt::Vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

int SplitterBar::At(const QMouseEvent& event) const {
    const QPoint p = event.globalPosition().toPoint();
    return m_orientation == Qt::Vertical ? p.y() : -p.x();
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // With 500 pixels of fill and 120 to keep, the docked widget can grow by at most 380.
    const int fill = m_orientation == Qt::Vertical ? m_fill.height() : m_fill.width();
    m_drag.Start(At(*event), m_panel.Extent(&m_docked), fill - m_fillKeeps, m_least);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (const auto extent = m_drag.ExtentAt(At(*event))) {
        m_panel.SetExtent(&m_docked, *extent);
    }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_drag.End();
    }
}

}  // namespace tolva
