/*
 * Lets tests and demos drive the server through HTTP: push commands to connected clients, read
 * back the last SMS code, move the clock, post notices, publish app versions, reseed, and play the
 * staff who decide pending requests. The deciding handlers share one path: check the body, find
 * the record, refuse one that is no longer pending, apply the decision and answer the result. They
 * work through the services in call.ctx, and the times they store come from its clock, so a clock
 * shift also moves the times of later decisions.
 */
#include "auth/sms_codes.h"
#include "core/case_reviews.h"
#include "core/certifications.h"
#include "core/clock.h"
#include "core/company_creations.h"
#include "core/database.h"
#include "core/notifier.h"
#include "core/records.h"
#include "core/time_format.h"
#include "routes/route_families.h"
#include "stomp/stomp_broker.h"

// State changes for tests and demos; these routes do not exist without --test-control.
namespace {

const QString kBase = QStringLiteral("/test-control");

Reply push(Call& call) {
    const Json& b = call.jsonBody();
    const QString command = body::requireText(b, "command");
    const QString identity = body::optText(b, "identity");
    const QString userId = body::optText(b, "userId");
    int delivered = 0;
    // identity wins when both are sent, and userId is then ignored. The answer carries the number
    // the broker returns.
    if (!identity.isEmpty())
        delivered = call.ctx.broker->pushToIdentity(identity, command);
    else if (!userId.isEmpty())
        delivered = call.ctx.broker->pushToUser(userId.toLongLong(), command);
    else
        refuseParam(QStringLiteral("缺少identity或userId"));
    Json data;
    data["delivered"] = delivered;
    return Reply::ok(data);
}

Reply lastSms(Call& call) {
    const auto sent = call.ctx.sms->last(call.requireQuery(QStringLiteral("mobile")),
                                         call.query(QStringLiteral("purpose")));
    // No matching message is a refusal, so the two reads of `sent` below have a value.
    if (!sent) throw Refusal{QStringLiteral("该手机号没有发送记录")};
    Json data;
    data["id"] = utf8(sent->id);
    data["code"] = utf8(sent->code);
    return Reply::ok(data);
}

Reply shiftClock(Call& call) {
    // toLongLong() gives 0 both for "0" and for text it cannot parse, so only `ok` tells them
    // apart: "-60" is passed on as -60, "abc" is refused.
    bool ok = false;
    const qint64 seconds = call.requireQuery(QStringLiteral("seconds")).toLongLong(&ok);
    if (!ok) refuseParam(QStringLiteral("seconds必须为整数"));
    call.ctx.clock->shift(seconds);
    Json data;
    // Both values are read back from the clock after the shift, so the answer shows the resulting
    // state and not the number sent.
    data["offsetSeconds"] = call.ctx.clock->offsetSeconds();
    data["now"] = utf8(timefmt::dateTime(call.ctx.clock->nowMs()));
    return Reply::ok(data);
}

Reply connections(Call& call) {
    // Created as an array so that no subscriptions answer [] and not null.
    Json ids = Json::array();
    for (const auto& id : call.ctx.broker->subscribedIdentities()) ids.push_back(utf8(id));
    Json data;
    data["identities"] = ids;
    return Reply::ok(data);
}

Reply notice(Call& call) {
    const Json& b = call.jsonBody();
    Notice n;
    n.receiverId = body::requireText(b, "userId").toLongLong();
    n.command = body::requireText(b, "command");
    n.title = body::requireText(b, "title");
    // A missing or null content keeps the default of Notice; anything else must be an object, so a
    // text or an array is refused.
    if (auto it = b.find("content"); it != b.end() && !it->is_null()) {
        if (!it->is_object()) refuseParam(QStringLiteral("content必须为对象"));
        n.content = *it;
    }
    // Checked before posting, so an unknown receiver gets a refusal and no notice is created.
    if (!call.ctx.db->one(QStringLiteral("SELECT id FROM users WHERE id = ?"), {n.receiverId}))
        throw Refusal{QStringLiteral("用户不存在")};
    Json data;
    data["id"] = utf8(QString::number(call.ctx.notifier->post(n)));
    return Reply::ok(data);
}

Reply publishVersion(Call& call) {
    const Json& b = call.jsonBody();
    // -1 stands for a missing code, so 0 is the lowest one accepted and a negative code gets the
    // same refusal as none.
    const int code = body::optInt(b, "versionCode", -1);
    if (code < 0) refuseParam(QStringLiteral("缺少versionCode"));
    auto it = b.find("isForce");
    // Only a JSON true forces the update: a missing key, the text "true" or the number 1 all count
    // as false, without a refusal.
    const bool force = it != b.end() && it->is_boolean() && it->get<bool>();
    // project_type is fixed in the SQL, so nine columns take eight binds, in column order without
    // it; a new column needs its bind at the matching place. An empty path falls back to the
    // built-in one, and a null content is stored as '' and not as NULL.
    call.ctx.db->insert(
        QStringLiteral("INSERT INTO app_versions (opt_system, project_type, version_code, "
                       "version_name, path, file_size, content, is_force, create_time) "
                       "VALUES (?, '3', ?, ?, ?, ?, ?, ?, ?)"),
        {body::requireText(b, "optSystem"), code, body::requireText(b, "version"),
         body::optText(b, "path").isEmpty() ? QStringLiteral("/download/kestrelmed")
                                            : body::optText(b, "path"),
         body::optInt(b, "fileSize", 0),
         body::optText(b, "content").isNull() ? QStringLiteral("") : body::optText(b, "content"),
         force ? 1 : 0, call.ctx.clock->nowMs()});
    return Reply::ok();
}

// {id, reviewStatus "1" pass | "2" reject, reviewExplain}: the platform's staff deciding a
// review under review; a rejection says why.
Reply decideReview(Call& call) {
    const Json& b = call.jsonBody();
    const auto id = strictId(body::requireText(b, "id"));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    const QString status = body::requireText(b, "reviewStatus");
    if (status != QLatin1String("1") && status != QLatin1String("2"))
        refuseParam(QStringLiteral("reviewStatus只能为1或2"));
    // Trimmed first, so a rejection explained only with spaces is refused like one without a
    // reason. A pass may carry an explanation too, and it is handed on.
    const QString explain = body::optText(b, "reviewExplain").trimmed();
    if (status == QLatin1String("2") && explain.isEmpty())
        throw Refusal{QStringLiteral("驳回时请填写原因")};
    auto& db = *call.ctx.db;
    const auto review = caseReviews::find(db, *id);
    if (!review) throw Refusal{QStringLiteral("审核记录不存在")};
    // Only status '0' can be decided, so a second decision on a settled review is refused before
    // settle() runs.
    if (review->value(QStringLiteral("review_status")).toString() != QLatin1String("0"))
        throw Refusal{QStringLiteral("该申请不在审核中")};
    // Read once, so the reviewTime answered is the same moment that settle() is given.
    const qint64 now = call.ctx.clock->nowMs();
    caseReviews::settle(db, *review, status, now, explain);
    Json data;
    data["id"] = utf8(QString::number(*id));
    data["reviewStatus"] = utf8(status);
    data["reviewTime"] = utf8(timefmt::dateTime(now));
    return Reply::ok(data);
}

// Stricter than isForce above: a missing key, null or any value that is not a boolean is refused,
// so a decision is never taken by default. The last line relies on refuseParam() not returning,
// since `it` may be the end of the object.
bool requireFlag(const Json& b, const char* key) {
    const auto it = b.find(key);
    if (it == b.end() || !it->is_boolean())
        refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为true或false"));
    return it->get<bool>();
}

// {mobile, pass, reason}: the platform's staff deciding that user's certification under review;
// a refusal says why. Answers the record.
Reply decideCertification(Call& call) {
    const Json& b = call.jsonBody();
    auto& db = *call.ctx.db;
    const auto user = records::userByMobile(db, body::requireText(b, "mobile"));
    if (!user) throw Refusal{QStringLiteral("用户不存在")};
    const bool pass = requireFlag(b, "pass");
    const QString reason = body::optText(b, "reason").trimmed();
    // The reason is checked only for a refusal. Its length is counted in characters after
    // trimming, so 200 pass and 201 do not.
    if (!pass) {
        if (reason.isEmpty()) throw Refusal{QStringLiteral("拒绝时请填写原因")};
        if (charCount(reason) > 200) throw Refusal{QStringLiteral("原因不能超过200个字符")};
    }
    const qint64 userId = user->value(QStringLiteral("id")).toLongLong();
    const auto cert = certifications::ofUser(db, userId);
    if (!cert) throw Refusal{QStringLiteral("认证记录不存在")};
    // The status is tested on the record just loaded, and that same record is handed to decide().
    if (cert->value(QStringLiteral("status")).toString() != certifications::kPending)
        throw Refusal{QStringLiteral("该认证不在审核中")};
    certifications::decide(db, *cert, pass, reason, call.ctx.clock->nowMs());
    // Certification and user are loaded again because `cert` and `user` still hold the values from
    // before the decision.
    return Reply::ok(records::certification(*certifications::ofUser(db, userId),
                                            records::userInfo(db, *records::userById(db, userId))));
}

// {id, pass, reason}: the platform's staff paying an application under review, or refusing it
// with a reason (which lets its bills go).
Reply decideWithdrawal(Call& call) {
    const Json& b = call.jsonBody();
    const auto id = strictId(body::requireText(b, "id"));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    const bool pass = requireFlag(b, "pass");
    const QString reason = body::optText(b, "reason").trimmed();
    if (!pass) {
        if (reason.isEmpty()) throw Refusal{QStringLiteral("拒绝时请填写原因")};
        if (charCount(reason) > 200) throw Refusal{QStringLiteral("原因不能超过200个字符")};
    }
    auto& db = *call.ctx.db;
    // This lookup only tells an unknown id from an application already decided; the UPDATE below
    // would change no row in either case.
    if (!db.one(QStringLiteral("SELECT id FROM withdrawal_applications WHERE id = ?"), {*id}))
        throw Refusal{QStringLiteral("提现申请不存在")};
    const qint64 now = call.ctx.clock->nowMs();
    // The pending test is part of the UPDATE, so test and change are one statement: of two
    // decisions on one application, the second finds status '1' or '2' and changes nothing.
    // Passing stamps review_time and pay_time with the same moment and does not store the reason;
    // refusing stores the reason and leaves pay_time alone.
    const auto changed =
        pass
            ? db.exec(QStringLiteral("UPDATE withdrawal_applications SET status = '1', "
                                     "review_time = ?, pay_time = ? WHERE id = ? AND status = '0'"),
                      {now, now, *id})
            : db.exec(QStringLiteral("UPDATE withdrawal_applications SET status = '2', "
                                     "review_time = ?, review_explain = ? "
                                     "WHERE id = ? AND status = '0'"),
                      {now, reason, *id});
    // The id was found above, so zero changed rows means that the status was not '0'.
    if (changed.numRowsAffected() != 1) throw Refusal{QStringLiteral("该申请不在审核中")};
    Json data;
    data["id"] = utf8(QString::number(*id));
    data["status"] = pass ? "1" : "2";
    data["reviewTime"] = utf8(timefmt::dateTime(now));
    return Reply::ok(data);
}

// {id, pass, reason}: the platform's staff deciding an organisation creation request under
// review; a refusal says why. Answers the request's status and, once passed, the organisation.
Reply decideCompanyCreation(Call& call) {
    const Json& b = call.jsonBody();
    const auto id = strictId(body::requireText(b, "id"));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    const bool pass = requireFlag(b, "pass");
    const QString reason = body::optText(b, "reason").trimmed();
    if (!pass) {
        if (reason.isEmpty()) throw Refusal{QStringLiteral("拒绝时请填写原因")};
        if (charCount(reason) > 200) throw Refusal{QStringLiteral("原因不能超过200个字符")};
    }
    auto& db = *call.ctx.db;
    // decide() reports its outcome as a value, and each one but Done becomes a refusal here. A new
    // Decision needs its own case, or it would fall through to the success answer below.
    switch (companyCreations::decide(db, *id, pass, reason, call.ctx.clock->nowMs())) {
        case companyCreations::Decision::Unknown:
            throw Refusal{QStringLiteral("申请记录不存在")};
        case companyCreations::Decision::NotPending:
            throw Refusal{QStringLiteral("该申请不在审核中")};
        case companyCreations::Decision::CodeTaken:
            throw Refusal{QStringLiteral("该统一社会信用代码已被使用")};
        case companyCreations::Decision::Done:
            break;
    }
    // Read after the decision, so status and companyId are the stored ones. The result is
    // dereferenced without a test because Done implies that the request exists.
    const Row r = *companyCreations::byId(db, *id);
    Json data;
    data["id"] = utf8(QString::number(*id));
    data["status"] = text(r.value(QStringLiteral("status")));
    data["companyId"] = textOrNull(r.value(QStringLiteral("company_id")));
    return Reply::ok(data);
}

// {fail}: while on, identity-card recognition answers a failure.
Reply recognition(Call& call) {
    // The switch belongs to the context and not to this call, so it stays on for later requests;
    // send false to turn it off.
    call.ctx.switches.recognitionFails = requireFlag(call.jsonBody(), "fail");
    Json data;
    data["fail"] = call.ctx.switches.recognitionFails;
    return Reply::ok(data);
}

Reply reset(Call& call) {
    // Nothing is read from the request, and what the data looks like afterwards is up to reseed().
    call.ctx.reseed();
    return Reply::ok();
}

}  // namespace

// These routes use add() with Access::TestControl where the other families use user(), and no
// handler here asks for call.me(): the person or record concerned is named in the request. The
// function is not in kApiFamilies, so going through that list does not register it.
void registerTestControlRoutes(Router& r) {
    r.add(Method::Post, kBase + QStringLiteral("/push"), Access::TestControl, push);
    r.add(Method::Get, kBase + QStringLiteral("/sms"), Access::TestControl, lastSms);
    r.add(Method::Post, kBase + QStringLiteral("/clock"), Access::TestControl, shiftClock);
    r.add(Method::Get, kBase + QStringLiteral("/connections"), Access::TestControl, connections);
    r.add(Method::Post, kBase + QStringLiteral("/notice"), Access::TestControl, notice);
    r.add(Method::Post, kBase + QStringLiteral("/version"), Access::TestControl, publishVersion);
    r.add(Method::Post, kBase + QStringLiteral("/reset"), Access::TestControl, reset);
    r.add(Method::Post, kBase + QStringLiteral("/review"), Access::TestControl, decideReview);
    r.add(Method::Post, kBase + QStringLiteral("/certification/decide"), Access::TestControl,
          decideCertification);
    r.add(Method::Post, kBase + QStringLiteral("/recognition"), Access::TestControl, recognition);
    r.add(Method::Post, kBase + QStringLiteral("/withdrawal/decide"), Access::TestControl,
          decideWithdrawal);
    r.add(Method::Post, kBase + QStringLiteral("/company-creation/decide"), Access::TestControl,
          decideCompanyCreation);
}
