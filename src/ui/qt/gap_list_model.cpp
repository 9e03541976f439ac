/*
 * Answers a Qt view from a borrowed GapList: swapping the list inside a model reset makes attached
 * views drop their old rows and ask again.
 */
#include "ui/qt/gap_list_model.h"

#include <QString>

namespace tolva {

void GapListModel::Show(const GapList* list) {
    beginResetModel();
    m_list = list;
    endResetModel();
}

int GapListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent counts 0.
    return parent.isValid() || m_list == nullptr ? 0 : m_list->RowCount();
}

QVariant GapListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || m_list == nullptr) {
        return {};
    }
    return QString::fromStdU16String(m_list->Text(index.row()));
}

}  // namespace tolva
