/*
 * Signs users up and in by phone number. A client fetches a picture captcha and an SMS code sent
 * for one purpose, then returns both with its device details to log in or to register. Both paths
 * end in signIn, which opens the session and answers with the user and a token. Fast login takes
 * neither code and renews the trust of a device that signed in before.
 */
#include "auth/captcha.h"
#include "auth/login_throttle.h"
#include "auth/sessions.h"
#include "auth/sms_codes.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/notifier.h"
#include "core/records.h"
#include "routes/route_families.h"

#include <QRegularExpression>

namespace {

const QString kBase = QStringLiteral("/api/user-service/employeeAppI");
const QString kLogin = QStringLiteral("login");
const QString kRegister = QStringLiteral("register");
// Flag "1": a signed-in user's own checks (a bank card's phone, both steps of a phone change),
// so the number need not have an account.
const QString kVerify = QStringLiteral("verify");

// A cancelled account is still found by its mobile, so login and registration both test for it,
// and its number cannot be registered again.
bool isCancelled(const Row& user) {
    return !user.value(QStringLiteral("cancelled_at")).isNull();
}

// The device id alone is mandatory: fastLogin later presents the same id to renew the session.
// Brand, model and platform are taken as sent.
DeviceInfo deviceOf(const Call& call) {
    return {call.requireQuery(QStringLiteral("deviceId")), call.query(QStringLiteral("brand")),
            call.query(QStringLiteral("model")), call.query(QStringLiteral("devicePlatform"))};
}

Reply imageCode(Call& call) {
    const Captcha c = call.ctx.captchas->create();
    Json data;
    data["codeImage"] = c.png.toBase64().toStdString();
    data["imgCode"] = utf8(c.code);
    data["id"] = utf8(c.id);
    return Reply::ok(data);
}

Reply smsCode(Call& call) {
    const QString mobile = call.requireMobile();
    const QString flag = call.query(QStringLiteral("flag")).trimmed();
    // The purpose decides which account checks run below and is handed on with the code. A missing
    // flag means login, so " register " gives kRegister after the trim and an empty flag gives
    // kLogin.
    QString purpose;
    if (flag.isEmpty() || flag == kLogin)
        purpose = kLogin;
    else if (flag == kRegister)
        purpose = kRegister;
    else if (flag == QLatin1String("1"))
        purpose = kVerify;
    else
        refuseParam(QStringLiteral("flag取值无效"));

    const auto user = records::userByMobile(*call.ctx.db, mobile);
    if (purpose == kLogin && !user) throw Refusal{QStringLiteral("该手机号未注册，请先注册")};
    // Tested before the registration check below, so a cancelled number that asks to register
    // hears that the account is cancelled rather than being told to log in.
    if (purpose != kVerify && user && isCancelled(*user))
        throw Refusal{QStringLiteral("账户已注销")};
    if (purpose == kRegister && user) throw Refusal{QStringLiteral("该手机号已注册，请直接登录")};

    Json data;
    // The client sends this id back as codeId, and verify receives it with the mobile and the
    // purpose. Login passes kLogin and registration kRegister, matching what was given to send
    // here.
    data["id"] = utf8(call.ctx.sms->send(mobile, purpose));
    return Reply::ok(data);
}

// Shared end of login and registration: one signed-in device per account.
Reply signIn(Call& call, const Row& user, const DeviceInfo& device, const QString& via) {
    const qint64 userId = user.value(QStringLiteral("id")).toLongLong();
    const auto issued = call.ctx.sessions->signIn(userId, device, via);
    // Sent after the new session exists, so a sign-in that throws notifies nobody.
    call.ctx.notifier->signedInElsewhere(userId, device.deviceId);
    return Reply::ok(records::userInfo(*call.ctx.db, user, issued.token));
}

Reply loginWithCode(Call& call) {
    const QString mobile = call.requireMobile();
    const DeviceInfo device = deviceOf(call);
    const QString imgCodeId = call.query(QStringLiteral("imgCodeId"));
    // Comes before the account lookup and the SMS check, so a wrong picture code ends the request
    // before either is reached.
    call.ctx.captchas->check(imgCodeId, call.query(QStringLiteral("imgCode")));
    const auto user = records::userByMobile(*call.ctx.db, mobile);
    if (!user) throw Refusal{QStringLiteral("该手机号未注册，请先注册")};
    if (isCancelled(*user)) throw Refusal{QStringLiteral("账户已注销")};
    call.ctx.sms->verify(call.query(QStringLiteral("codeId")), mobile, kLogin,
                         call.query(QStringLiteral("code")));
    // Consumed last: a wrong SMS code throws in verify above, and the user can try again with the
    // same picture.
    call.ctx.captchas->consume(imgCodeId);
    return signIn(call, *user, device, QStringLiteral("sms"));
}

Reply registerAccount(Call& call) {
    auto& db = *call.ctx.db;
    const QString name = call.requireQuery(QStringLiteral("employeeName"));
    if (charCount(name) > 10) throw Refusal{QStringLiteral("姓名不能超过10个字")};
    const QString mobile = call.requireMobile();
    const DeviceInfo device = deviceOf(call);
    const QString companyIdText = call.query(QStringLiteral("companyId")).trimmed();
    // At most eleven digits, so the largest id, 99999999999, fits a qint64 and toLongLong below
    // cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,11}$"));
    if (!companyIdText.isEmpty()) {
        if (!digits.match(companyIdText).hasMatch())
            throw Refusal{QStringLiteral("机构ID格式不正确")};
        // Looked up ahead of the SMS check, so a mistyped organisation id is reported before the
        // code is put to use.
        if (!db.one(QStringLiteral("SELECT id FROM companies WHERE id = ?"),
                    {companyIdText.toLongLong()}))
            throw Refusal{QStringLiteral("机构不存在，请检查机构ID")};
    }
    const QString imgCodeId = call.query(QStringLiteral("imgCodeId"));
    call.ctx.captchas->check(imgCodeId, call.query(QStringLiteral("imgCode")));
    if (const auto existing = records::userByMobile(db, mobile))
        throw Refusal{isCancelled(*existing) ? QStringLiteral("账户已注销")
                                             : QStringLiteral("该手机号已注册，请直接登录")};
    call.ctx.sms->verify(call.query(QStringLiteral("codeId")), mobile, kRegister,
                         call.query(QStringLiteral("code")));
    call.ctx.captchas->consume(imgCodeId);

    const qint64 now = call.ctx.clock->nowMs();
    const qint64 userId = db.insert(
        QStringLiteral("INSERT INTO users (mobile, employee_name, create_time) VALUES (?, ?, ?)"),
        {mobile, name, now});
    // Registering with an organisation id files a request to join and announces it; no membership
    // is written here. Without an id the account simply starts with no request.
    if (!companyIdText.isEmpty()) {
        const qint64 companyId = companyIdText.toLongLong();
        const qint64 requestId =
            db.insert(QStringLiteral("INSERT INTO join_requests (company_id, user_id, create_time) "
                                     "VALUES (?, ?, ?)"),
                      {companyId, userId, now});
        call.ctx.notifier->joinRequested(requestId, companyId, name);
    }
    // Read back from the table because signIn needs the whole row, with its id and column
    // defaults, not just the three values inserted above.
    return signIn(call, *records::userById(db, userId), device, QStringLiteral("register"));
}

// The client sends only the phone and its device id here, so knowing a phone number must not
// be enough: only the device that last signed in with an SMS code (and was not signed out by
// a sign-in elsewhere since, nor signed in longer ago than the configured days) gets a fresh
// token, and guesses are throttled.
Reply fastLogin(Call& call) {
    const QString mobile = call.requireMobile();
    const QString deviceId = call.requireQuery(QStringLiteral("deviceId"));
    // Runs before the account lookup, so attempts on unregistered numbers pass through the
    // throttle as well.
    call.ctx.loginThrottle->admit(mobile, call.request.remoteAddress().toString());
    const auto user = records::userByMobile(*call.ctx.db, mobile);
    // The cast makes the whole product 64-bit. With plain int, 25 days would give 2160000000 ms,
    // more than the 2147483647 an int can hold.
    const qint64 maxAgeMs = qint64(call.ctx.options.autoLoginDays) * 24 * 3600 * 1000;
    const auto issued =
        user ? call.ctx.sessions->renewTrusted(user->value(QStringLiteral("id")).toLongLong(),
                                               deviceId, maxAgeMs)
             : std::nullopt;
    // An unknown number and a device that may not renew both arrive here with an empty result.
    // They get the same message and the same count against the mobile, so the answer does not tell
    // which of the two it was.
    if (!issued) {
        call.ctx.loginThrottle->failed(mobile);
        throw Refusal{QStringLiteral("自动登录已失效，请重新登录"), 401};
    }
    return Reply::ok(records::userInfo(*call.ctx.db, *user, issued->token));
}

}  // namespace

void registerEmployeeAppRoutes(Router& r) {
    r.open(Method::Post, kBase + QStringLiteral("/getImgCode"), imageCode);
    r.open(Method::Post, kBase + QStringLiteral("/getVCode"), smsCode);
    r.open(Method::Post, kBase + QStringLiteral("/peopleMediateLoginWithCode"), loginWithCode);
    r.open(Method::Post, kBase + QStringLiteral("/peopleMediateRegister"), registerAccount);
    r.open(Method::Get, kBase + QStringLiteral("/peopleMediateFastLogin"), fastLogin);
}
