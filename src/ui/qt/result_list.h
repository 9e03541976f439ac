#pragma once

#include <QTableView>

namespace tolva {

// The result list: a list box of one line per row of its model, for a
// million rows as for ten. A table of one column lays its rows out without
// asking each for its size, where a list view of a million rows takes a
// tenth of a second to do so; it behaves as a list: no headers, no grid,
// whole lines chosen, Home and End go to the first and last line. The
// column is as wide as the widest line that has come into sight since the
// model was last reset, so a long line can be scrolled to rather than cut.
class ResultList final : public QTableView {
public:
    explicit ResultList(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A line wider than the list shows whole in a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    // Rows as high as a line of the font, as a list box draws them.
    void FitRowHeight();
    // Takes in the lines now in sight and fits the column: as wide as the
    // widest line seen, never narrower than the view.
    void WidenToLinesInSight();

    int m_widest = 0;  // the widest line seen since the model was reset
};

}  // namespace tolva
