#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QStringList>

// One wheel's names. A new column changes the rows in place (names replaced, the tail
// inserted or removed) instead of resetting, so the wheel can glide back to its first item
// from where it stood.
class AreaColumnModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddressWheelController")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { NameRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{NameRole, "name"}}; }

    const QStringList& names() const { return m_names; }
    void replace(const QStringList& names);

signals:
    void countChanged();

private:
    QStringList m_names;
};
