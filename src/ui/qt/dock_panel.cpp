#include "ui/qt/dock_panel.h"

#include <QRect>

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
    int left = 0;
    int top = 0;
    int right = width();
    int bottom = height();
    // Sides in the platform's order; children of one side in the order added.
    for (const Dock side : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Fill}) {
        for (const Docked& d : m_docked) {
            if (d.dock != side) {
                continue;
            }
            const int w = std::max(right - left, 0);
            const int h = std::max(bottom - top, 0);
            switch (side) {
                case Dock::Top:
                    d.widget->setGeometry(left, top, w, d.extent);
                    top += d.extent;
                    break;
                case Dock::Bottom:
                    d.widget->setGeometry(left, bottom - d.extent, w, d.extent);
                    bottom -= d.extent;
                    break;
                case Dock::Left:
                    d.widget->setGeometry(left, top, d.extent, h);
                    left += d.extent;
                    break;
                case Dock::Right:
                    d.widget->setGeometry(right - d.extent, top, d.extent, h);
                    right -= d.extent;
                    break;
                case Dock::Fill:
                    d.widget->setGeometry(left, top, w, h);
                    break;
            }
        }
    }
}

}  // namespace tolva
