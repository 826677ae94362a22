/*
 * Flattens nested AddressInfo records into one depth-first array, works on ticks and visibility
 * there, and builds nested records again for the results. Since every descendant directly follows
 * its area, a walk skips a whole subtree by jumping to subtreeEnd. Indices stay valid for the
 * tree's life, as nodes are added only during construction.
 */
#include "area_tree.h"

AreaTree::AreaTree(const QList<AddressInfo>& topList) {
    for (const AddressInfo& info : topList) m_top.append(add(info, -1, 0));
}

// The reader bounds the depth of a tree from the server, so the recursion is bounded too.
int AreaTree::add(const AddressInfo& info, int parent, int depth) {
    const int index = int(m_nodes.size());
    Node node;
    node.id = info.id;
    node.text = info.text;
    node.parent = parent;
    node.depth = depth;
    node.ticked = info.isSelect;
    node.expanded = info.isExpanded;
    // The node takes its place before its children are added, which puts the parent ahead of its
    // subtree. The recursion can reallocate m_nodes, so later writes go through the index, not a
    // reference.
    m_nodes.append(node);
    QList<int> children;
    children.reserve(info.nodes.size());
    for (const AddressInfo& child : info.nodes) children.append(add(child, index, depth + 1));
    m_nodes[index].children = std::move(children);
    m_nodes[index].subtreeEnd = int(m_nodes.size());
    return index;
}

int AreaTree::setTicked(int index, bool ticked) {
    for (int i = index; i < m_nodes.at(index).subtreeEnd; ++i) m_nodes[i].ticked = ticked;
    int first = index;
    // Going upward, each parent is decided from children that are already up to date. Unticking
    // one child of a fully ticked parent unticks that parent and then its ticked ancestors; first
    // moves to the highest one changed, which has the smallest index.
    for (int up = m_nodes.at(index).parent; up >= 0; up = m_nodes.at(up).parent) {
        bool all = true;
        for (int child : m_nodes.at(up).children)
            if (!m_nodes.at(child).ticked) {
                all = false;
                break;
            }
        if (m_nodes.at(up).ticked != all) first = up;
        m_nodes[up].ticked = all;
    }
    return first;
}

void AreaTree::setAllTicked(bool ticked) {
    for (Node& node : m_nodes) node.ticked = ticked;
}

bool AreaTree::allTicked() const {
    if (m_top.isEmpty()) return false;
    for (int i : m_top)
        if (!m_nodes[i].ticked) return false;
    return true;
}

void AreaTree::tickInitial(const QSet<QString>& ids) {
    int i = 0;
    while (i < size()) {
        if (ids.contains(m_nodes.at(i).id)) {
            const int end = m_nodes.at(i).subtreeEnd;
            // The same counter runs through the subtree, so the outer walk resumes after it and
            // ids named inside are not looked up.
            for (; i < end; ++i) m_nodes[i].ticked = true;
        } else {
            ++i;
        }
    }
}

QList<int> AreaTree::topmostTicked() const {
    QList<int> out;
    int i = 0;
    while (i < size()) {
        if (m_nodes[i].ticked) {
            out.append(i);
            // A ticked area at 1 with subtreeEnd 4 yields just 1, and the walk goes on at 4.
            i = m_nodes[i].subtreeEnd;
        } else {
            ++i;
        }
    }
    return out;
}

QList<int> AreaTree::visibleBelow(int index) const {
    QList<int> out;
    // The starting area's own expanded flag is not consulted, so the caller decides whether these
    // rows are to be shown.
    int i = index < 0 ? 0 : index + 1;
    const int end = index < 0 ? size() : m_nodes[index].subtreeEnd;
    while (i < end) {
        out.append(i);
        i = m_nodes[i].expanded ? i + 1 : m_nodes[i].subtreeEnd;
    }
    return out;
}

AddressInfo AreaTree::toInfo(int index) const {
    const Node& node = m_nodes[index];
    AddressInfo info;
    info.id = node.id;
    info.text = node.text;
    info.isSelect = node.ticked;
    info.isExpanded = node.expanded;
    info.nodes.reserve(node.children.size());
    for (int child : node.children) info.nodes.append(toInfo(child));
    return info;
}

QList<AddressInfo> AreaTree::toList() const {
    QList<AddressInfo> out;
    out.reserve(m_top.size());
    for (int i : m_top) out.append(toInfo(i));
    return out;
}

QList<AddressInfo> AreaTree::plainResult() const {
    QList<AddressInfo> out;
    for (int i : topmostTicked()) out.append(toInfo(i));
    return out;
}

// A ticked area is a path of its own (without its sub-areas); an unticked one leads, through
// a ticked copy of itself, to each path found below it, one copy per path.
QList<AddressInfo> AreaTree::paths(int index) const {
    const Node& node = m_nodes[index];
    if (node.ticked) {
        AddressInfo self(node.id, node.text, {});
        self.isSelect = true;
        return {self};
    }
    // If A holds a ticked B and an unticked C with a ticked D, the result is A-B and A-C-D, with A
    // copied into both. Branches without a tick give nothing.
    QList<AddressInfo> out;
    for (int child : node.children) {
        const QList<AddressInfo> below = paths(child);
        if (below.isEmpty()) continue;
        for (const AddressInfo& path : below) out.append(AddressInfo(node.id, node.text, {path}));
    }
    return out;
}

QList<AddressInfo> AreaTree::withParentResult() const {
    QList<AddressInfo> out;
    for (int i : m_top) out.append(paths(i));
    return out;
}
