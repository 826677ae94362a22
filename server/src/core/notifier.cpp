/*
 * Records notices in msg_records and pushes their commands through the broker. joinReviewed and
 * joinRequested look up the company name, fill in a Notice and hand it to post, which stores the
 * row before it pushes. signedInElsewhere bypasses the table and only asks the broker to sign
 * devices out, so it leaves no notice behind.
 */
#include "core/notifier.h"

#include "core/clock.h"
#include "core/database.h"
#include "stomp/stomp_broker.h"

qint64 Notifier::post(const Notice& n) {
    const qint64 now = m_clock.nowMs();
    // The row goes in before the push, so a client that fetches its messages on the push can find
    // this one. The push carries the command alone, not the content.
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

int Notifier::joinRequested(qint64 requestId, qint64 companyId, const QString& applicantName) {
    const QString companyName =
        m_db.scalar(QStringLiteral("SELECT company_name FROM companies WHERE id = ?"), {companyId})
            .toString();
    // Roles are compared as text here: '-1' and '0' are told, '1' is not.
    const auto admins = m_db.all(QStringLiteral("SELECT user_id FROM memberships WHERE "
                                                "company_id = ? AND role IN ('-1', '0')"),
                                 {companyId});
    // Each administrator gets a separate row and push; with none, nothing is posted and the answer
    // is 0.
    for (const auto& admin : admins) {
        Notice n;
        n.receiverId = admin.value(QStringLiteral("user_id")).toLongLong();
        n.command = commands::kJoinApplied;
        n.title = QStringLiteral("申请加入机构通知");
        n.businessRecordId = QString::number(requestId);
        n.content["申请人"] = utf8(applicantName);
        n.content["申请机构"] = utf8(companyName);
        n.content["extras"] = {{"companyId", utf8(QString::number(companyId))}};
        post(n);
    }
    return int(admins.size());
}
