#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <array>

#include "area_column_model.h"
#include "model/entity/address_info.h"

// The three wheels of the area picker: the given areas, the sub-areas of the area chosen on
// the first wheel, and those of the area chosen on the second. Turning a wheel gives the
// next wheels the sub-areas of the new choice, starting at their first item, and reports the
// chosen path; taking a new list of areas starts every wheel at its first item silently.
class AddressWheelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList areas READ areasVariant WRITE setAreasVariant NOTIFY areasChanged)
    Q_PROPERTY(AreaColumnModel* first READ first CONSTANT)
    Q_PROPERTY(AreaColumnModel* second READ second CONSTANT)
    Q_PROPERTY(AreaColumnModel* third READ third CONSTANT)
    Q_PROPERTY(int firstIndex READ firstIndex NOTIFY indexesChanged)
    Q_PROPERTY(int secondIndex READ secondIndex NOTIFY indexesChanged)
    Q_PROPERTY(int thirdIndex READ thirdIndex NOTIFY indexesChanged)
    // The names of the chosen path joined with "-".
    Q_PROPERTY(QString pathText READ pathText NOTIFY indexesChanged)

public:
    explicit AddressWheelController(QObject* parent = nullptr);

    QVariantList areasVariant() const { return AddressInfo::toVariantList(m_columns[0]); }
    void setAreasVariant(const QVariantList& areas);
    void setAreas(const QList<AddressInfo>& areas);

    AreaColumnModel* first() { return &m_models[0]; }
    AreaColumnModel* second() { return &m_models[1]; }
    AreaColumnModel* third() { return &m_models[2]; }
    int firstIndex() const { return m_indexes[0]; }
    int secondIndex() const { return m_indexes[1]; }
    int thirdIndex() const { return m_indexes[2]; }
    const QList<AddressInfo>& column(int wheel) const { return m_columns.at(wheel); }

    // A wheel (0, 1 or 2) came to rest on an item; an item that is not there is ignored.
    Q_INVOKABLE void turn(int wheel, int index);
    // Sets the wheels, silently, on a path given as its names joined with "-" (a value chosen
    // earlier); as far as the names are found. False when some name was not.
    Q_INVOKABLE bool showPath(const QString& names);

    // The areas under the wheels: none when the first or second column is empty, two when
    // the third is, else three.
    QList<AddressInfo> path() const;
    Q_INVOKABLE QVariantList chosenPath() const { return AddressInfo::toVariantList(path()); }
    QString pathText() const;

signals:
    void areasChanged();
    void indexesChanged();
    // The user chose a path (addressInfo values).
    void pathChanged(const QVariantList& path);

private:
    // Column wheel + 1 onwards from the choice on wheel, each at its first item.
    void fillAfter(int wheel);

    std::array<QList<AddressInfo>, 3> m_columns;
    std::array<int, 3> m_indexes{0, 0, 0};
    std::array<AreaColumnModel, 3> m_models;
};
