/*
 * Serves the signed-in user's own message records: a newest-first page, the count of unread ones
 * and a call that marks them all read. Each statement is bound to the caller's id, so nothing in a
 * request can pick another receiver. The count and the marking both work on read_flag '0', so
 * marking brings the count to zero until another unread record arrives.
 */
#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/msg-service/msgRecord");

Reply findPage(Call& call) {
    const PageQuery q = readPageQuery(call, 40);
    const QString appName = q.filter("appName");
    const QString where = QStringLiteral("WHERE m.receiver_id = ? AND (? = '' OR m.app_name = ?)");
    // A null QString would be bound as SQL NULL, and NULL = '' is not true, so an absent appName
    // would match no rows instead of switching the filter off.
    const QVariantList binds{call.me().id, appName.isNull() ? QStringLiteral("") : appName,
                             appName.isNull() ? QStringLiteral("") : appName};
    auto& db = *call.ctx.db;
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM msg_records m ") + where, binds)
            .toLongLong();
    // The id settles the order of equal create_time values, so rows do not swap between pages.
    const auto rows = db.all(
        QStringLiteral("SELECT m.*, u.employee_name AS receiver_name FROM msg_records m "
                       "JOIN users u ON u.id = m.receiver_id ") +
            where + QStringLiteral(" ORDER BY m.create_time DESC, m.id DESC LIMIT ? OFFSET ?"),
        binds + QVariantList{q.pageSize, q.offset()});
    Json content = Json::array();
    for (const auto& row : rows) content.push_back(records::message(row));
    return Reply::ok(pageResult(std::move(content), total));
}

Reply unreadCount(Call& call) {
    const qint64 n = call.ctx.db
                         ->scalar(QStringLiteral("SELECT COUNT(*) FROM msg_records WHERE "
                                                 "receiver_id = ? AND read_flag = '0'"),
                                  {call.me().id})
                         .toLongLong();
    return Reply::ok(n);
}

Reply readAll(Call& call) {
    // Rows already read are left out, so a repeat keeps their modify_time.
    call.ctx.db->exec(QStringLiteral("UPDATE msg_records SET read_flag = '1', modify_time = ? "
                                     "WHERE receiver_id = ? AND read_flag = '0'"),
                      {call.ctx.clock->nowMs(), call.me().id});
    return Reply::ok();
}

}  // namespace

void registerMsgRecordRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/findPage"), findPage);
    r.user(Method::Get, kBase + QStringLiteral("/getUnReadCount"), unreadCount);
    r.user(Method::Get, kBase + QStringLiteral("/readAll"), readAll);
}
