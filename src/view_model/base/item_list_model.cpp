#include "view_model/base/item_list_model.h"

int ItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ItemRole) return m_items.at(index.row());
    return {};
}

QHash<int, QByteArray> ItemListModel::roleNames() const { return {{ItemRole, "item"}}; }

void ItemListModel::replace(const QVariantList& items) {
    beginResetModel();
    m_items = items;
    endResetModel();
    emit countChanged();
}

void ItemListModel::append(const QVariantList& items) {
    if (items.isEmpty()) return;
    const int first = int(m_items.size());
    beginInsertRows({}, first, first + int(items.size()) - 1);
    m_items.append(items);
    endInsertRows();
    emit countChanged();
}

void ItemListModel::removeAt(int row) {
    if (row < 0 || row >= m_items.size()) return;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void ItemListModel::clear() {
    if (m_items.isEmpty()) return;
    beginRemoveRows({}, 0, int(m_items.size()) - 1);
    m_items.clear();
    endRemoveRows();
    emit countChanged();
}
