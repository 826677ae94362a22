/*
 * Serves a signed-in user's own account: recent devices, removal of a device, cancelling the
 * account and changing the phone number. The handlers take the user from call.me(), never from the
 * body, and refuse by throwing Refusal. A phone change needs two calls in order: checkOldMobile
 * records a row in mobile_checks once the code sent to the current number is verified, and
 * updateMobile uses up that row when it writes the new number. Cancelling and changing the number
 * both end the user's sessions in the same transaction as the update.
 */
#include "auth/sessions.h"
#include "auth/sms_codes.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "core/time_format.h"
#include "routes/route_families.h"

#include <QRegularExpression>

namespace {

const QString kAppBase = QStringLiteral("/api/user-service/employeeAppI");
const QString kBase = QStringLiteral("/api/user-service/employeeI");
// Codes of flag "1": checks of a signed-in user, sent to any number.
const QString kVerify = QStringLiteral("verify");
constexpr int kMaxLogins = 10;
// Ten minutes in milliseconds, counted from the row's created_at by the server's clock.
constexpr qint64 kCheckLifetimeMs = 10 * 60 * 1000;

Reply lastLogins(Call& call) {
    // The rowid doubles as the id sent to the client, and it settles the order of devices with the
    // same last_login, newer rows first.
    const auto rows = call.ctx.db->all(
        QStringLiteral("SELECT rowid AS id, device_id, brand, model, platform, last_login "
                       "FROM devices WHERE user_id = ? ORDER BY last_login DESC, rowid DESC "
                       "LIMIT ?"),
        {call.me().id, kMaxLogins});
    Json list = Json::array();
    for (const auto& row : rows) {
        Json j;
        j["id"] = utf8(row.value(QStringLiteral("id")).toString());
        j["model"] = utf8(row.value(QStringLiteral("model")).toString());
        j["devicePlatform"] = utf8(row.value(QStringLiteral("platform")).toString());
        j["brand"] = utf8(row.value(QStringLiteral("brand")).toString());
        j["deviceId"] = utf8(row.value(QStringLiteral("device_id")).toString());
        j["loginTime"] =
            utf8(timefmt::dateTime(row.value(QStringLiteral("last_login")).toLongLong()));
        list.push_back(std::move(j));
    }
    return Reply::ok(list);
}

Reply removeDevice(Call& call) {
    const QString deviceId = call.args.at(0);
    // The device in use is refused before the sessions are touched, so this route cannot sign the
    // caller out of the current device.
    if (deviceId == call.me().deviceId) throw Refusal{QStringLiteral("不能删除当前登录设备")};
    if (!call.ctx.sessions->removeDevice(call.me().id, deviceId))
        throw Refusal{QStringLiteral("登录设备不存在")};
    return Reply::ok();
}

// Cancelling leaves nobody without a mediator, an organisation without its member or money
// owed to an account that can no longer sign in.
Reply cancelAccount(Call& call) {
    auto& db = *call.ctx.db;
    const qint64 me = call.me().id;
    // The checks and the update share one write transaction, so no new case, membership or
    // application can slip in between them.
    db.writeTransaction([&] {
        // The query passed in must return a count and hold exactly one placeholder, which gets the
        // user's id.
        const auto any = [&](const char* sql) {
            return db.scalar(QString::fromLatin1(sql), {me}).toLongLong() > 0;
        };
        if (any("SELECT COUNT(*) FROM mediate_orders WHERE mediator_id = ? AND status = '1'"))
            throw Refusal{QStringLiteral("您有调解中的案件，请办结或退回后再注销账户")};
        if (any("SELECT COUNT(*) FROM memberships WHERE user_id = ?"))
            throw Refusal{QStringLiteral("您已加入调解组织，请先退出组织后再注销账户")};
        if (any("SELECT COUNT(*) FROM company_creation_requests WHERE user_id = ? "
                "AND status = '0'"))
            throw Refusal{QStringLiteral("您有待审核的机构创建申请，请撤回后再注销账户")};
        if (any("SELECT COUNT(*) FROM join_requests WHERE user_id = ? AND approve_status = '0'"))
            throw Refusal{QStringLiteral("您有待审核的加入机构申请，请撤回后再注销账户")};
        if (any("SELECT COUNT(*) FROM withdrawal_applications WHERE applier_id = ? "
                "AND status = '0'"))
            throw Refusal{QStringLiteral("您有审核中的提现申请，请等待审核完成后再注销账户")};
        // A bill counts as paid out only when a live withdrawal_bills row ties it to an
        // application of status '1'. A bill with no application, or tied only to one of another
        // status, still blocks cancelling.
        if (any("SELECT COUNT(*) FROM expenditure_bills b WHERE b.payee_id = ? AND NOT EXISTS "
                "(SELECT 1 FROM withdrawal_bills wb JOIN withdrawal_applications a "
                "ON a.id = wb.application_id WHERE wb.bill_id = b.id AND wb.live = 1 "
                "AND a.status = '1')"))
            throw Refusal{QStringLiteral("您有尚未提现的账单，请提现后再注销账户")};
        // The row stays and is only marked, so records that point to the user keep their target.
        db.exec(QStringLiteral("UPDATE users SET cancelled_at = ? WHERE id = ?"),
                {call.ctx.clock->nowMs(), me});
        call.ctx.sessions->endAll(me, QStringLiteral("cancelled"));
    });
    return Reply::ok();
}

// First step of a phone change: a code sent to the account's number right now. The code is
// checked outside any transaction, so that a wrong try counts against it.
Reply checkOldMobile(Call& call) {
    const Json& b = call.jsonBody();
    const QString codeId = body::optText(b, "msgId").trimmed();
    if (codeId.isEmpty()) throw Refusal{QStringLiteral("请先获取验证码")};
    // The number comes from the session, so a code sent to another phone does not help. The insert
    // is reached only if verify() returns without throwing.
    call.ctx.sms->verify(codeId, call.me().mobile, kVerify, body::optText(b, "msgCode"));
    // The number is stored with the check, so the check stops matching in updateMobile once the
    // account's number has changed.
    call.ctx.db->exec(QStringLiteral("INSERT INTO mobile_checks (user_id, mobile, code_id, "
                                     "created_at) VALUES (?, ?, ?, ?)"),
                      {call.me().id, call.me().mobile, codeId, call.ctx.clock->nowMs()});
    return Reply::ok();
}

// The first step is what proves the account's holder asks; the body cannot stand in for it.
Reply updateMobile(Call& call) {
    const Json& b = call.jsonBody();
    const QString mobile = body::optText(b, "mobile").trimmed();
    static const QRegularExpression phone(QStringLiteral("^1\\d{10}$"));
    if (mobile.isEmpty()) throw Refusal{QStringLiteral("请输入新手机号")};
    if (!phone.match(mobile).hasMatch()) throw Refusal{QStringLiteral("手机号格式不正确")};
    const QString codeId = body::optText(b, "msgId").trimmed();
    if (codeId.isEmpty()) throw Refusal{QStringLiteral("请先获取验证码")};
    auto& db = *call.ctx.db;
    const qint64 me = call.me().id;
    const QString current = call.me().mobile;
    // Takes the newest unused check made for the number the account has now; equal times are
    // settled by the higher id.
    const auto check = db.one(
        QStringLiteral("SELECT id, created_at FROM mobile_checks WHERE user_id = ? AND "
                       "mobile = ? AND used_at IS NULL ORDER BY created_at DESC, id DESC LIMIT 1"),
        {me, current});
    if (!check) throw Refusal{QStringLiteral("请先验证原手机号")};
    // A check exactly 600000 ms old still passes; one millisecond more and the first step has to
    // be repeated.
    if (call.ctx.clock->nowMs() - check->value(QStringLiteral("created_at")).toLongLong() >
        kCheckLifetimeMs)
        throw Refusal{QStringLiteral("验证已过期，请重新验证原手机号")};
    if (mobile == current) throw Refusal{QStringLiteral("新手机号不能与原手机号相同")};
    // A cancelled account keeps its number.
    if (records::userByMobile(db, mobile))
        throw Refusal{QStringLiteral("该手机号已被其他账户使用")};
    // Comes after the other checks, so a malformed or taken number is refused without spending a
    // try on the code. It also stays outside the transaction, as in checkOldMobile.
    call.ctx.sms->verify(codeId, mobile, kVerify, body::optText(b, "msgCode"));

    const QVariant checkId = check->value(QStringLiteral("id"));
    db.writeTransaction([&] {
        // Two changes racing on one first step: only one takes it.
        if (db.exec(QStringLiteral("UPDATE mobile_checks SET used_at = ? WHERE id = ? AND "
                                   "used_at IS NULL"),
                    {call.ctx.clock->nowMs(), checkId})
                .numRowsAffected() != 1)
            throw Refusal{QStringLiteral("请先验证原手机号")};
        // Asked again under the write transaction, because another account may have taken the
        // number since the first lookup.
        if (records::userByMobile(db, mobile))
            throw Refusal{QStringLiteral("该手机号已被其他账户使用")};
        db.exec(QStringLiteral("UPDATE users SET mobile = ? WHERE id = ?"), {mobile, me});
        // Sessions were opened under the old number, so the user has to sign in again, on this
        // device too.
        call.ctx.sessions->endAll(me, QStringLiteral("mobile"));
    });
    return Reply::ok();
}

}  // namespace

void registerAccountRoutes(Router& r) {
    r.user(Method::Get, kAppBase + QStringLiteral("/getLastEmployeeLogin"), lastLogins);
    r.user(Method::Get, kAppBase + QStringLiteral("/delete/{deviceId}"), removeDevice);
    r.user(Method::Get, kAppBase + QStringLiteral("/cancelAccount"), cancelAccount);
    r.user(Method::Post, kBase + QStringLiteral("/checkCode"), checkOldMobile);
    r.user(Method::Post, kBase + QStringLiteral("/updateMobile"), updateMobile);
}
