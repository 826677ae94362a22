#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/json.h"

// The two tabs of the news page: "推荐" (every item) and "公告" (type "1").
namespace InformationTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(InformationType)
enum class InformationType { Recommend, Notice };
Q_ENUM_NS(InformationType)
}  // namespace InformationTypeNs

using InformationType = InformationTypeNs::InformationType;

// One news item or announcement.
class InformationInfo {
    Q_GADGET
    QML_VALUE_TYPE(informationInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 readeNum MEMBER readeNum CONSTANT)
    Q_PROPERTY(qint64 likes MEMBER likes CONSTANT)
    Q_PROPERTY(bool isLike MEMBER isLike CONSTANT)
    Q_PROPERTY(QString imgUrl READ imageAddress CONSTANT)
    // "2026-12-01    12阅读    3赞" under a row, with three spaces in the detail pane.
    Q_PROPERTY(QString listLine READ listLine CONSTANT)
    Q_PROPERTY(QString detailLine READ detailLine CONSTANT)
    Q_PROPERTY(QString safeContent MEMBER safeContent CONSTANT)
    // The arguments of the big picture route for the cover; empty without one.
    Q_PROPERTY(QVariantMap coverPreview READ coverPreview CONSTANT)

public:
    static inline const QString kNoticeType = QStringLiteral("1");

    QString id;
    QString type;
    QString title;
    QString content;
    qint64 readeNum = 0;
    qint64 likes = 0;
    std::optional<QString> imgUrl;
    bool isLike = false;
    bool isRead = false;
    QString createTime;
    // content made safe to show (HtmlSanitizer); filled where the record is read, never sent.
    QString safeContent;

    // Throws JsonReadError without an id or when a field holds another JSON type.
    static InformationInfo fromJson(const Json& json);
    Json toJson() const;

    QString imageAddress() const { return imgUrl.value_or(QString()); }
    QString listLine() const { return line(4); }
    QString detailLine() const { return line(3); }
    QVariantMap coverPreview() const;

    bool operator==(const InformationInfo&) const = default;

private:
    QString line(int spaces) const;
};
