#pragma once

#include <QWidget>

#include "ui/splitter_drag.h"

namespace tolva {

class DockPanel;

// A thin bar between a docked child of a DockPanel and the panel's filling
// child; dragging it changes the docked child's extent as SplitterDrag says.
// Across rows (Qt::Vertical) the bar lies below a top-docked child and its
// height follows the mouse; across columns (Qt::Horizontal) it lies left of
// a right-docked child, which widens as the bar moves left. The docked
// child keeps least pixels and the filling one fillKeeps.
class SplitterBar final : public QWidget {
public:
    SplitterBar(DockPanel& panel, QWidget& docked, QWidget& fill, Qt::Orientation drag, int least, int fillKeeps);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The position SplitterDrag follows: the screen row, or the screen
    // column negated.
    int At(const QMouseEvent& event) const;

    DockPanel& m_panel;
    QWidget& m_docked;
    QWidget& m_fill;
    Qt::Orientation m_orientation;
    int m_least;
    int m_fillKeeps;
    SplitterDrag m_drag;
};

}  // namespace tolva
