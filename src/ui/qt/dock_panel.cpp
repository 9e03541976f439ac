/*
 * Keeps the docked children in the order they were added and recomputes their geometry when one is
 * added, an extent changes or the panel is resized. Each of these ends in Realign, which applies
 * the rectangles from DockRects.
 */
#include "ui/qt/dock_panel.h"

#include <algorithm>

namespace tolva {

void DockPanel::AddDocked(QWidget* child, Dock dock, int extent) {
    child->setParent(this);
    m_docked.push_back({child, dock, std::max(extent, 0)});
    Realign();
}

void DockPanel::SetExtent(QWidget* child, int extent) {
    for (Docked& d : m_docked) {
        if (d.widget == child) {
            d.extent = std::max(extent, 0);
        }
    }
    Realign();
}

int DockPanel::Extent(const QWidget* child) const {
    for (const Docked& d : m_docked) {
        if (d.widget == child) {
            return d.extent;
        }
    }
    return 0;
}

void DockPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Realign();
}

void DockPanel::Realign() {
    std::vector<DockItem> items;
    items.reserve(m_docked.size());
    for (const Docked& d : m_docked) {
        items.push_back({d.dock, d.extent});
    }
    const std::vector<DockRect> rects = DockRects(width(), height(), items);
    // Rectangle i is applied to child i, so DockRects has to keep the order of items and return no
    // more than it was given.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const DockRect& r = rects[i];
        m_docked[i].widget->setGeometry(r.x, r.y, r.width, r.height);
    }
}

}  // namespace tolva
