#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"

// One person through whom a debtor can be reached (the debtor's own entry included).
class MediationContactInfo {
    Q_GADGET
    QML_VALUE_TYPE(mediationContactInfo)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ nameText CONSTANT)
    Q_PROPERTY(QString phone READ phoneText CONSTANT)
    Q_PROPERTY(QString relationText READ relationText CONSTANT)
    Q_PROPERTY(bool isMan READ isMan CONSTANT)
    Q_PROPERTY(bool isSelf MEMBER isSelf CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QColor badgeColor READ badgeColor CONSTANT)

public:
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> relationship;
    std::optional<QString> sex;
    QString isConnect = QStringLiteral("0");
    std::optional<QString> createCoId;
    std::optional<QString> createCoName;
    std::optional<QString> relatedIdCard;
    std::optional<QString> idCard;
    bool isSelf = false;

    // Throws JsonReadError when a text holds another type.
    static MediationContactInfo fromJson(const Json& json);
    // The debtor's own entry first, the others in the server's order.
    static QList<MediationContactInfo> listFromJson(const Json& json);

    bool isMan() const { return sex == QStringLiteral("男"); }
    // "本人" for the debtor's own entry, else the relation ("" when none).
    QString relationText() const;
    // "可联", "不可联" or "未验证", and its colour.
    QString badgeText() const;
    QColor badgeColor() const;

    bool operator==(const MediationContactInfo&) const = default;

private:
    QString idText() const { return id.value_or(QString()); }
    QString nameText() const { return name.value_or(QString()); }
    QString phoneText() const { return phone.value_or(QString()); }
};
