#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

// The rows of a list page as QML sees them: each row exposes its record as the role "item".
// The rows themselves are typed (RecordListModel<T>); load-more appends, refresh replaces,
// and one row can change or go without touching the others.
class ItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list page model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { ItemRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    QHash<int, QByteArray> roleNames() const override { return {{ItemRole, "item"}}; }
    Q_INVOKABLE virtual QVariant get(int row) const = 0;
    virtual void removeAt(int row) = 0;
    virtual void clear() = 0;

signals:
    void countChanged();
};

template <typename T>
class RecordListModel : public ItemListModel {
public:
    using ItemListModel::ItemListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != ItemRole ||
            !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return QVariant::fromValue(m_rows.at(index.row()));
    }
    QVariant get(int row) const override {
        return row >= 0 && row < m_rows.size() ? QVariant::fromValue(m_rows.at(row)) : QVariant();
    }

    const QList<T>& rows() const { return m_rows; }
    T at(int row) const { return m_rows.value(row); }

    // A refresh: everything is new.
    void replaceAll(const QList<T>& rows) {
        if (rows.isEmpty() && m_rows.isEmpty()) return;
        beginResetModel();
        m_rows = rows;
        endResetModel();
        emit countChanged();
    }
    // Load-more: the rows on screen stay as they are.
    void append(const QList<T>& rows) {
        if (rows.isEmpty()) return;
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.append(rows);
        endInsertRows();
        emit countChanged();
    }
    void updateAt(int row, const T& value) {
        if (row < 0 || row >= m_rows.size()) return;
        m_rows[row] = value;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {ItemRole});
    }
    void removeAt(int row) override {
        if (row < 0 || row >= m_rows.size()) return;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }
    void clear() override {
        if (m_rows.isEmpty()) return;
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
        emit countChanged();
    }
    template <typename Pred>
    int indexWhere(Pred pred) const {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (pred(m_rows.at(i))) return int(i);
        return -1;
    }

private:
    QList<T> m_rows;
};
