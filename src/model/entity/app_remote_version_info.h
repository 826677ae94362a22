#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"

// The answer of the version check.
class AppRemoteVersionInfo {
    Q_GADGET
    QML_VALUE_TYPE(appRemoteVersionInfo)
    Q_PROPERTY(QString path READ pathText CONSTANT)
    Q_PROPERTY(bool hasUpdate MEMBER hasUpdate CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(bool isForce MEMBER isForce CONSTANT)

public:
    std::optional<QString> path;
    bool hasUpdate = false;
    QString content;
    bool isForce = false;

    // Throws JsonReadError when a key holds the wrong JSON type (null counts as absent).
    static AppRemoteVersionInfo fromJson(const Json& json);

    // A newer build is offered only with somewhere to download it from.
    bool offersUpdate() const { return hasUpdate && path && !path->isEmpty(); }

    bool operator==(const AppRemoteVersionInfo&) const = default;

private:
    QString pathText() const { return path.value_or(QString()); }
};
