#pragma once

#include <QWidget>

#include "ui/splitter_drag.h"

namespace tolva {

class DockPanel;

// A thin bar between a top-docked child of a DockPanel and the panel's
// filling child; dragging it changes the docked child's height as
// SplitterDrag says.
class SplitterBar final : public QWidget {
public:
    SplitterBar(DockPanel& panel, QWidget& above, QWidget& fill);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DockPanel& m_panel;
    QWidget& m_above;
    QWidget& m_fill;
    SplitterDrag m_drag;
};

}  // namespace tolva
