#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "core/json.h"

// One administrative area (province, city, county) with its sub-areas.
class AddressInfo {
    Q_GADGET
    QML_VALUE_TYPE(addressInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QVariantList nodes READ nodeList CONSTANT)
    Q_PROPERTY(bool isSelect MEMBER isSelect CONSTANT)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded CONSTANT)

public:
    // Deeper trees are refused: real ones have a handful of levels, and every walk over the
    // tree recurses.
    static constexpr int kMaxDepth = 12;

    QString id;
    QString text;
    QList<AddressInfo> nodes;
    bool isSelect = false;
    // In memory only: the area's row is open in the selector.
    bool isExpanded = false;

    AddressInfo() = default;
    // An area made by the client starts ticked.
    AddressInfo(QString id, QString text, QList<AddressInfo> nodes);

    // Throws JsonReadError when "id" is missing, "id" or "text" is not text, "nodes" is not a
    // list, "isSelect" is not a boolean, or the tree is deeper than kMaxDepth.
    static AddressInfo fromJson(const Json& json);
    // A missing or null list is empty; anything else but a list is a reading error.
    static QList<AddressInfo> listFromJson(const Json& json);
    Json toJson() const;

    static QVariantList toVariantList(const QList<AddressInfo>& list);
    // Entries that are not areas are skipped.
    static QList<AddressInfo> fromVariantList(const QVariantList& list);

private:
    static AddressInfo read(const Json& json, int depth);
    QVariantList nodeList() const { return toVariantList(nodes); }
};
