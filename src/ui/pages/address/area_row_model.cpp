/*
 * Maps list rows to indices of a borrowed AreaTree and reads each row's values from the tree on
 * demand, so only the choice of visible areas is stored here. The expanded flags live in the tree,
 * and setExpanded() changes flag and rows together to keep them in step. Because the row list
 * stays sorted by index, lookups and range searches are binary.
 */
#include "area_row_model.h"

#include <algorithm>

#include "area_tree.h"

AreaRowModel::AreaRowModel(QObject* parent) : QAbstractListModel(parent) {}

int AreaRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AreaRowModel::data(const QModelIndex& index, int role) const {
    if (!m_tree ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AreaTree::Node& node = m_tree->node(m_rows.at(index.row()));
    switch (role) {
        case AreaIdRole:
            return node.id;
        case NameRole:
            return node.text;
        case DepthRole:
            return node.depth;
        case HasNodesRole:
            return !node.children.isEmpty();
        case ExpandedRole:
            return node.expanded;
        case TickedRole:
            return node.ticked;
        default:
            return {};
    }
}

QHash<int, QByteArray> AreaRowModel::roleNames() const {
    return {{AreaIdRole, "areaId"},     {NameRole, "name"},         {DepthRole, "depth"},
            {HasNodesRole, "hasNodes"}, {ExpandedRole, "expanded"}, {TickedRole, "ticked"}};
}

void AreaRowModel::reset(AreaTree* tree, const std::function<void()>& change) {
    const qsizetype before = m_rows.size();
    beginResetModel();
    // The old row indices may not fit the new contents, so the change has to run inside the reset
    // and before visibleBelow() computes the new rows.
    if (change) change();
    m_tree = tree;
    m_rows = tree ? tree->visibleBelow(-1) : QList<int>();
    endResetModel();
    if (before != m_rows.size()) emit countChanged();
}

int AreaRowModel::areaAt(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1;
}

// Rows are in tree order, which is index order.
int AreaRowModel::rowOf(int area) const {
    const auto it = std::lower_bound(m_rows.cbegin(), m_rows.cend(), area);
    return it != m_rows.cend() && *it == area ? int(it - m_rows.cbegin()) : -1;
}

void AreaRowModel::setExpanded(int row, bool expanded) {
    const int area = areaAt(row);
    if (area < 0 || m_tree->node(area).expanded == expanded) return;
    const QModelIndex changed = index(row);
    if (expanded) {
        m_tree->setExpanded(area, true);
        // Sub-areas that were open before their parent was closed kept their flag, so their rows
        // come back too.
        const QList<int> below = m_tree->visibleBelow(area);
        if (!below.isEmpty()) {
            beginInsertRows({}, row + 1, row + int(below.size()));
            m_rows.insert(row + 1, below.size(), 0);
            std::copy(below.cbegin(), below.cend(), m_rows.begin() + row + 1);
            endInsertRows();
        }
    } else {
        // Visible descendants are the following rows with an index below subtreeEnd. With rows [0,
        // 1, 2, 5] and area 0 ending at 5, last is 2, and rows 1 and 2 go.
        const auto end = std::lower_bound(m_rows.cbegin() + row + 1, m_rows.cend(),
                                          m_tree->node(area).subtreeEnd);
        const int last = int(end - m_rows.cbegin()) - 1;
        if (last > row) {
            beginRemoveRows({}, row + 1, last);
            m_rows.remove(row + 1, last - row);
            endRemoveRows();
        }
        m_tree->setExpanded(area, false);
    }
    emit dataChanged(changed, changed, {ExpandedRole});
    // An area with children always shows at least its first child when open, so this condition is
    // true exactly when rows were added or removed.
    if (!m_tree->node(area).children.isEmpty()) emit countChanged();
}

void AreaRowModel::ticksChanged(int first, int last) {
    // Areas inside closed ones have no row, so the index range is narrowed to the rows present.
    // With rows [0, 1, 5, 6] and areas 2 to 5, only row 2 is reported; a wholly hidden range
    // reports nothing.
    const auto from = std::lower_bound(m_rows.cbegin(), m_rows.cend(), first);
    const auto to = std::upper_bound(from, m_rows.cend(), last);
    if (from == to) return;
    emit dataChanged(index(int(from - m_rows.cbegin())), index(int(to - m_rows.cbegin()) - 1),
                     {TickedRole});
}
