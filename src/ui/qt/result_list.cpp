/*
 * Shows a model as a plain list whose single column grows to the widest line that has been on
 * screen. Scrolling, resizing and a model reset each lead to WidenToLinesInSight, which measures
 * just the rows in view, so its cost does not grow with the model. m_widest carries the result
 * from one pass to the next and starts again at 0 on a reset.
 */
#include "ui/qt/result_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace tolva {

ResultList::ResultList(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed sizes: no section is ever measured by the headers themselves.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowHeight();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { WidenToLinesInSight(); });
}

void ResultList::setModel(QAbstractItemModel* model) {
    // The base class connects its own reset slot here, and Qt calls slots in the order of
    // connection, so the view has already been reset when the lambda below measures it.
    QTableView::setModel(model);
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            m_widest = 0;
            WidenToLinesInSight();
        });
    }
}

QModelIndex ResultList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
    // In a table Home and End move along the row, which with one column would lead nowhere. An
    // empty model is left to the base class.
    if ((action == MoveHome || action == MoveEnd) && rows > 0) {
        return model()->index(action == MoveHome ? 0 : rows - 1, 0, rootIndex());
    }
    return QTableView::moveCursor(action, modifiers);
}

void ResultList::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowHeight();
    }
}

void ResultList::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    WidenToLinesInSight();
}

bool ResultList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTableView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data().toString() : QString();
    // The size hint is the width the whole text needs, whatever the column's width: a line of 500
    // pixels in a viewport of 300 gets a tooltip.
    if (!text.isEmpty() && sizeHintForIndex(index).width() > viewport()->width()) {
        QToolTip::showText(help->globalPos(), text, viewport());
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void ResultList::FitRowHeight() {
    // A font 13 pixels high gives rows of 15.
    const int height = fontMetrics().height() + 2;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void ResultList::WidenToLinesInSight() {
    if (model() == nullptr || model()->columnCount(rootIndex()) < 1) {
        return;
    }
    const int rows = model()->rowCount(rootIndex());
    // rowAt gives -1 where no row lies. At the bottom that means the rows end above the viewport's
    // lower edge: with 5 rows and room for 20, rows 0 to 4 are measured. An empty model gives last
    // = -1, and the loop does not run.
    const int first = std::max(rowAt(0), 0);
    const int inSight = rowAt(viewport()->height() - 1);
    const int last = inSight < 0 ? rows - 1 : inSight;
    for (int row = first; row <= last && row < rows; ++row) {
        m_widest = std::max(m_widest, sizeHintForIndex(model()->index(row, 0, rootIndex())).width());
    }
    const int width = std::max(m_widest, viewport()->width());
    // A new width can show or hide the horizontal scroll bar and so lead back here through
    // resizeEvent; leaving a fitting width alone ends that.
    if (width != columnWidth(0)) {
        setColumnWidth(0, width);
    }
}

}  // namespace tolva
