/*
 * Holds the signed-in user as a value that C++ and QML share, built by fromJson and turned back
 * into JSON by toJson. In C++ the optional fields keep absent apart from empty, while the private
 * accessors flatten both to an empty string, so QML bindings get plain text and cannot tell the
 * two apart.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"

// The signed-in user as the server sends it and as it is stored under "kUser".
class UserInfo {
    // accessToken, idCard, idCardExpireDate and serviceAreas have no property, so QML cannot read
    // them. A gadget has no change signals: to show new data, the whole value has to be replaced.
    Q_GADGET
    QML_VALUE_TYPE(userInfo)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString employeeName READ employeeNameText CONSTANT)
    Q_PROPERTY(QString headImgUrl READ headImgUrlText CONSTANT)
    Q_PROPERTY(QString mobile READ mobileText CONSTANT)
    Q_PROPERTY(QString orderReceivingStatus MEMBER orderReceivingStatus CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(QString description READ descriptionText CONSTANT)
    Q_PROPERTY(QString isRealNameAuthentication MEMBER isRealNameAuthentication CONSTANT)
    Q_PROPERTY(bool pushFlag MEMBER pushFlag CONSTANT)
    Q_PROPERTY(QString practiceYear READ practiceYearText CONSTANT)
    Q_PROPERTY(QString serviceAreasName READ serviceAreasNameText CONSTANT)
    Q_PROPERTY(QString certStatus MEMBER certStatus CONSTANT)
    Q_PROPERTY(QString certificationStatus MEMBER certificationStatus CONSTANT)

public:
    QString id;
    std::optional<QString> accessToken;
    std::optional<QString> employeeName;
    std::optional<QString> headImgUrl;
    std::optional<QString> mobile;
    // fromJson repeats this default when the key gives no text, so change both together. In Emp
    // the code "1" counts as receiving orders.
    QString orderReceivingStatus = QStringLiteral("1");
    std::optional<QString> role;
    std::optional<QString> description;
    QString isRealNameAuthentication = QStringLiteral("0");
    // True is on, the opposite sense of the server's text, where "1" is off.
    bool pushFlag = true;
    std::optional<QString> practiceYear;
    std::optional<QString> serviceAreas;
    std::optional<QString> serviceAreasName;
    QString certStatus = QStringLiteral("0");
    QString certificationStatus = QStringLiteral("0");
    std::optional<QString> idCard;
    // Read from the server only; never stored.
    std::optional<QString> idCardExpireDate;

    // Throws JsonReadError when "id" is missing or a text field holds another type.
    static UserInfo fromJson(const Json& json);
    Json toJson() const;

    // Compares idCardExpireDate too, so a user that carries it differs from the same user read
    // back from toJson's output.
    bool operator==(const UserInfo&) const = default;

private:
    QString idText() const { return id; }
    QString employeeNameText() const { return employeeName.value_or(QString()); }
    QString headImgUrlText() const { return headImgUrl.value_or(QString()); }
    QString mobileText() const { return mobile.value_or(QString()); }
    QString roleText() const { return role.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QString practiceYearText() const { return practiceYear.value_or(QString()); }
    QString serviceAreasNameText() const { return serviceAreasName.value_or(QString()); }
};
