#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The rows of a list page. Load-more inserts rows; refresh replaces them.
// Each row exposes the record as the role "item".
class ItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list page model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { ItemRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QVariantList& items() const { return m_items; }
    Q_INVOKABLE QVariant get(int row) const { return m_items.value(row); }
    void replace(const QVariantList& items);
    void append(const QVariantList& items);
    void removeAt(int row);
    void clear();

signals:
    void countChanged();

private:
    QVariantList m_items;
};
