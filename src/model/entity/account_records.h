#pragma once

#include <QList>
#include <QString>

#include "core/json.h"

// One recent login of the signed-in user; every key read as text, empty when missing.
struct RecentLoginDevice {
    QString id, model, devicePlatform, brand, deviceId, loginTime;
    // Set by the client: the login of the device it runs on.
    bool isThisDevice = false;

    static RecentLoginDevice fromJson(const Json& json);
    // The six keys in the platform's order.
    Json toJson() const;
    // Anything but a list reads as none.
    static QList<RecentLoginDevice> listFromJson(const Json& json);
    bool operator==(const RecentLoginDevice&) const = default;
};
