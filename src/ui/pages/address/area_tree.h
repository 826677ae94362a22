#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "model/entity/address_info.h"

// The selector's working copy of the area tree. Areas are stored in depth-first order, so an
// area's subtree is the contiguous range [index, subtreeEnd) and a list of visible areas is
// always sorted by index.
class AreaTree {
public:
    struct Node {
        QString id;
        QString text;
        int parent = -1;
        int depth = 0;
        int subtreeEnd = 0;  // one past the last area of the subtree
        QList<int> children;
        bool ticked = false;
        bool expanded = false;
    };

    AreaTree() = default;
    explicit AreaTree(const QList<AddressInfo>& topList);

    int size() const { return int(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.isEmpty(); }
    const Node& node(int index) const { return m_nodes.at(index); }
    const QList<int>& topLevel() const { return m_top; }

    // Ticks or unticks the area with its subtree, then makes every ancestor ticked exactly
    // when all of its sub-areas are. Gives the first index whose state may have changed; the
    // last is subtreeEnd - 1 of the area.
    int setTicked(int index, bool ticked);
    void setAllTicked(bool ticked);
    // Every top-level area is ticked (false for an empty tree).
    bool allTicked() const;
    // The selection the selector opens with: an area named in ids is ticked with its
    // subtree, otherwise the walk goes down; ancestors are left as they are.
    void tickInitial(const QSet<QString>& ids);
    void setExpanded(int index, bool expanded) { m_nodes[index].expanded = expanded; }

    // The areas shown for the ticked ones: a ticked area stands for its subtree.
    QList<int> topmostTicked() const;
    // The rows under an open area (-1: the whole tree): its sub-areas, and under each open
    // one its own rows, in order.
    QList<int> visibleBelow(int index) const;

    AddressInfo toInfo(int index) const;
    QList<AddressInfo> toList() const;
    // For each top-level area, the topmost ticked areas of its subtree, with their sub-areas.
    QList<AddressInfo> plainResult() const;
    // One path from a top-level area down to each topmost ticked area.
    QList<AddressInfo> withParentResult() const;

private:
    int add(const AddressInfo& info, int parent, int depth);
    QList<AddressInfo> paths(int index) const;

    QList<Node> m_nodes;
    QList<int> m_top;
};
