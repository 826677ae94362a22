#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <functional>

class AreaTree;

// The selector's tree as QML shows it: one row per visible area, in tree order. Opening or
// closing an area inserts or removes its rows; a change of ticks updates the rows it
// touched, so the list keeps its place.
class AreaRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddressModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles {
        AreaIdRole = Qt::UserRole + 1,
        NameRole,
        DepthRole,
        HasNodesRole,
        ExpandedRole,
        TickedRole
    };

    explicit AreaRowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows tree (not owned; nullptr shows nothing) with its open areas; change, when given,
    // replaces the tree's contents while the views wait.
    void reset(AreaTree* tree, const std::function<void()>& change = {});
    // The area of a row, -1 for none.
    int areaAt(int row) const;
    int rowOf(int area) const;
    void setExpanded(int row, bool expanded);
    // The ticks of the areas first..last (tree indices) changed.
    void ticksChanged(int first, int last);

signals:
    void countChanged();

private:
    AreaTree* m_tree = nullptr;
    QList<int> m_rows;
};
