#include "core/notifier.h"

#include "core/clock.h"
#include "core/database.h"
#include "stomp/stomp_broker.h"

qint64 Notifier::post(const Notice& n) {
    const qint64 now = m_clock.nowMs();
    const qint64 id = m_db.insert(
        QStringLiteral("INSERT INTO msg_records (receiver_id, app_name, title, content, command, "
                       "type, sender_name, business_record_id, create_time, modify_time) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {n.receiverId, n.appName, n.title, qstr(n.content.dump()), n.command, n.type, n.senderName,
         n.businessRecordId.isNull() ? QVariant() : QVariant(n.businessRecordId), now, now});
    m_broker.pushToUser(n.receiverId, n.command);
    return id;
}

int Notifier::signedInElsewhere(qint64 userId, const QString& newDeviceId) {
    return m_broker.signOut(userId, commands::kOffline, newDeviceId);
}

qint64 Notifier::joinReviewed(qint64 applicantId, qint64 companyId, bool approved) {
    const QString name =
        m_db.scalar(QStringLiteral("SELECT company_name FROM companies WHERE id = ?"), {companyId})
            .toString();
    Notice n;
    n.receiverId = applicantId;
    n.command = commands::kJoinReviewed;
    n.title = QStringLiteral("加入机构通知");
    n.content["机构名称"] = utf8(name);
    n.content["审核结果"] = approved ? "审核通过" : "审核不通过";
    n.content["extras"] = {{"companyId", utf8(QString::number(companyId))}};
    return post(n);
}
