/*
 * Turns one list of names into another by removing the surplus tail, overwriting the shared rows
 * and appending what is left, with the matching model signal for each step. A view thus keeps its
 * rows and position.
 */
#include "area_column_model.h"

int AreaColumnModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant AreaColumnModel::data(const QModelIndex& index, int role) const {
    if (role != NameRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_names.at(index.row());
}

void AreaColumnModel::replace(const QStringList& names) {
    const int before = int(m_names.size());
    const int after = int(names.size());
    const int common = qMin(before, after);
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_names.resize(after);
        endRemoveRows();
    }
    // One range covers all changed rows: going from [A, B, C, D] to [X, B, Y] removes row 3, then
    // reports rows 0 to 2, although row 1 is unchanged.
    int firstChanged = -1;
    int lastChanged = -1;
    for (int i = 0; i < common; ++i) {
        if (m_names.at(i) == names.at(i)) continue;
        m_names[i] = names.at(i);
        if (firstChanged < 0) firstChanged = i;
        lastChanged = i;
    }
    if (firstChanged >= 0) emit dataChanged(index(firstChanged), index(lastChanged), {NameRole});
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_names.append(names.mid(before));
        endInsertRows();
    }
    if (after != before) emit countChanged();
}
