/*
 * Holds a sorted list of tree indices and looks up each chip's name in the borrowed tree when a
 * view asks for it. reset() takes a tree and its list together under a model reset, while update()
 * edits the list row by row against the tree already held. Names therefore need an earlier reset()
 * with a tree that stays alive.
 */
#include "area_chip_model.h"

#include <algorithm>

#include "area_tree.h"

int AreaChipModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_areas.size());
}

QVariant AreaChipModel::data(const QModelIndex& index, int role) const {
    if (role != NameRole || !m_tree ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_tree->node(m_areas.at(index.row())).text;
}

void AreaChipModel::reset(const AreaTree* tree, const QList<int>& areas) {
    const qsizetype before = m_areas.size();
    beginResetModel();
    m_tree = tree;
    m_areas = areas;
    endResetModel();
    if (before != m_areas.size()) emit countChanged();
}

// Both lists are sorted, so one merge walk finds the runs to remove and to insert.
void AreaChipModel::update(const QList<int>& areas) {
    const qsizetype before = m_areas.size();
    int row = 0;
    qsizetype next = 0;
    // With old chips [2, 5, 9] and new [2, 6, 9], 2 matches, 5 is removed because it is below 6, 6
    // is inserted before 9, and 9 matches.
    while (row < m_areas.size() || next < areas.size()) {
        const bool haveOld = row < m_areas.size();
        const bool haveNew = next < areas.size();
        if (haveOld && haveNew && m_areas.at(row) == areas.at(next)) {
            ++row;
            ++next;
        } else if (haveOld && (!haveNew || m_areas.at(row) < areas.at(next))) {
            int last = row;
            while (last + 1 < m_areas.size() && (!haveNew || m_areas.at(last + 1) < areas.at(next)))
                ++last;
            beginRemoveRows({}, row, last);
            m_areas.remove(row, last - row + 1);
            endRemoveRows();
        } else {
            qsizetype end = next;
            while (end < areas.size() && (!haveOld || areas.at(end) < m_areas.at(row))) ++end;
            const int added = int(end - next);
            beginInsertRows({}, row, row + added - 1);
            // The zeros only make room; the real indices overwrite them before endInsertRows()
            // lets views read the rows.
            m_areas.insert(row, added, 0);
            std::copy(areas.cbegin() + next, areas.cbegin() + end, m_areas.begin() + row);
            endInsertRows();
            row += added;
            next = end;
        }
    }
    if (before != m_areas.size()) emit countChanged();
}
