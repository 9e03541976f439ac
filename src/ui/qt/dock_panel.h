#pragma once

#include <QWidget>

#include <vector>

#include "ui/dock_layout.h"

namespace tolva {

// A panel that places its children as DockRects says.
class DockPanel : public QWidget {
public:
    explicit DockPanel(QWidget* parent = nullptr) : QWidget(parent) {}

    // Adds child at the given side; extent is its height (top, bottom) or
    // width (left, right) and is not used for the filling child.
    void AddDocked(QWidget* child, Dock dock, int extent = 0);
    // A new height or width for a docked child.
    void SetExtent(QWidget* child, int extent);
    int Extent(const QWidget* child) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Docked {
        QWidget* widget;
        Dock dock;
        int extent;
    };

    void Realign();

    std::vector<Docked> m_docked;
};

}  // namespace tolva
