#pragma once

#include "http/json.h"

#include <QString>
#include <QStringList>

class Database;
class ServerClock;
class StompBroker;

// Socket commands the client acts on.
namespace commands {
inline const QString kOffline = QStringLiteral("1010101");
inline const QString kJoinApplied = QStringLiteral("1020101");
inline const QString kJoinReviewed = QStringLiteral("1020202");
}  // namespace commands

struct Notice {
    qint64 receiverId = 0;
    QString command;
    QString title;
    Json content = Json::object();  // shown as key：value in this order; "extras" is for actions
    QString senderName = QStringLiteral("系统");
    QString type = QStringLiteral("0");
    QString businessRecordId;
    QString appName = QStringLiteral("ospreydesk");
};

// Service notices and the socket pushes that go with them.
class Notifier {
public:
    Notifier(Database& db, ServerClock& clock, StompBroker& broker)
        : m_db(db), m_clock(clock), m_broker(broker) {}

    // Stores the notice and tells the receiver's connected devices its command.
    qint64 post(const Notice& notice);

    // After a sign-in on `newDeviceId`: every other connected device of the user signs out.
    int signedInElsewhere(qint64 userId, const QString& newDeviceId);

    // Someone asked to join: every administrator of the organisation is told. Answers how
    // many were.
    int joinRequested(qint64 requestId, qint64 companyId, const QString& applicantName);

    // A join request was reviewed: the applicant reloads their organisations.
    qint64 joinReviewed(qint64 applicantId, qint64 companyId, bool approved);

private:
    Database& m_db;
    ServerClock& m_clock;
    StompBroker& m_broker;
};
