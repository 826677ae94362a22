#pragma once

#include "http/call.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class ServerClock;

struct DeviceInfo {
    QString deviceId;
    QString brand;
    QString model;
    QString platform;
};

// Access tokens and the devices they were issued to. One device per account is signed in at a
// time: signing in on a new device revokes the others.
class Sessions {
public:
    Sessions(Database& db, ServerClock& clock) : m_db(db), m_clock(clock) {}

    struct Issued {
        QString token;
        QStringList signedOutDevices;  // devices of the account whose sessions were revoked
    };

    // After a verified SMS code: trusts the device and revokes every other session of the user.
    Issued signIn(qint64 userId, const DeviceInfo& device, const QString& via);

    // Automatic login: a fresh token only for the device that last signed in with a code, and
    // no later than maxAgeMs after that sign-in.
    std::optional<Issued> renewTrusted(qint64 userId, const QString& deviceId, qint64 maxAgeMs);

    std::optional<AuthUser> resolve(const QString& token, QString* refusal) const;

    // Ends every session of the user and the trust of every device; `reason` is kept with
    // the revoked sessions. Part of the caller's transaction.
    void endAll(qint64 userId, const QString& reason);

    // Forgets one device of the user: its login record, its trust and its sessions. False when
    // the user has no such device.
    bool removeDevice(qint64 userId, const QString& deviceId);

private:
    QString issue(qint64 userId, const QString& deviceId, const QString& via);

    Database& m_db;
    ServerClock& m_clock;
};
