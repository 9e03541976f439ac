#pragma once

#include <QAbstractListModel>

#include "ui/gap_list.h"

namespace tolva {

// The result list as a Qt list model: one row per row of a GapList, its
// text written only when the view asks for it.
class GapListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Shows list from now on, or nothing for nullptr; list must outlive its
    // showing.
    void Show(const GapList* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const GapList* m_list = nullptr;
};

}  // namespace tolva
