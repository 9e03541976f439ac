#pragma once

#include <QWidget>

#include <vector>

namespace tolva {

// Where a child of a DockPanel sits.
enum class Dock { Top, Bottom, Left, Right, Fill };

// A panel that places its children as the host platform's forms do: top
// children stack down from the top edge, then bottom ones up from the bottom,
// then left and right ones inwards, each with its own height or width, and a
// filling child takes what is left. Sizes are pixels and do not follow the
// screen's text size; what does not fit is cut off rather than enlarging the
// window.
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
