#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

class AreaTree;

// The chips of the "已选地区" strip: one per topmost ticked area, in tree order. A new
// selection removes and inserts only the chips that differ, so the strip does not rebuild
// hundreds of chips for one tick.
class AreaChipModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddressModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { NameRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{NameRole, "name"}}; }

    // A new tree (not owned) with the areas of its chips, in tree order (as
    // AreaTree::topmostTicked gives them).
    void reset(const AreaTree* tree, const QList<int>& areas);
    // The same tree with other chips.
    void update(const QList<int>& areas);
    const QList<int>& areas() const { return m_areas; }

signals:
    void countChanged();

private:
    const AreaTree* m_tree = nullptr;
    QList<int> m_areas;
};
