#pragma once

#include <QWidget>

namespace tolva {

class DockPanel;

// A thin bar between a top-docked child of a DockPanel and the panel's
// filling child; dragging it changes the docked child's height, and the
// filling child takes up the difference, down to nothing.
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
    bool m_dragging = false;
    int m_startY = 0;
    int m_startExtent = 0;
    int m_mostExtent = 0;
};

}  // namespace tolva
