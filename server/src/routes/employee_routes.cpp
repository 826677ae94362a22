/*
 * Lets signed-in users read and change their own profile and list the members of an organisation
 * they belong to. The profile handlers take the user id from the call, not from the request, so a
 * request cannot name another user's row. The largest of them, updateInfo, checks the whole form
 * first, using avatarOf and serviceAreasOf for the two fields that need the database, and then
 * writes it in a single statement.
 */
#include "core/database.h"
#include "core/records.h"
#include "files/file_store.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

#include <QRegularExpression>

namespace {

const QString kBase = QStringLiteral("/api/user-service/employeeI");

Reply employeeInfo(Call& call) {
    const auto user = records::userById(*call.ctx.db, call.me().id);
    if (!user) throw Refusal{QStringLiteral("用户不存在")};
    return Reply::ok(records::userInfo(*call.ctx.db, *user));
}

// "0" turns news notifications on, "1" off.
Reply updatePushFlag(Call& call) {
    const QString flag = call.args.at(0);
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        refuseParam(QStringLiteral("推送开关只能为0或1"));
    call.ctx.db->exec(QStringLiteral("UPDATE users SET push_flag = ? WHERE id = ?"),
                      {flag, call.me().id});
    return Reply::ok();
}

// The same length limit as at registration. The name is checked on each profile save, so a lower
// limit here would stop users with longer names from changing anything else.
constexpr qsizetype kMaxNameChars = 10;
constexpr qsizetype kMaxDescriptionChars = 100;
constexpr qsizetype kMaxAreaNameChars = 200;
constexpr int kMaxServiceAreas = 50;

// The avatar: none, the one the user already has, or a picture the user uploaded.
QVariant avatarOf(Call& call, const Row& user, const QString& id) {
    // A null QVariant is stored as NULL, so an empty id removes the avatar.
    if (id.isEmpty()) return {};
    // The current avatar skips the file checks, so a user who sends it back unchanged can save
    // other details even if its file can no longer be found.
    if (id == user.value(QStringLiteral("head_img_url")).toString()) return id;
    const auto file = call.ctx.files->find(id);
    // A missing file and another user's file get the same message, so the caller does not learn
    // which ids exist.
    if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
        throw Refusal{QStringLiteral("头像文件不存在或不是本人上传的文件")};
    if (!file->value(QStringLiteral("content_type")).toString().startsWith(u"image/"))
        throw Refusal{QStringLiteral("头像只能为图片")};
    return id;
}

// Codes of the service areas, comma-separated, each an area of the tree.
QVariant serviceAreasOf(Call& call, const QString& text) {
    if (text.isEmpty()) return {};
    const QStringList codes = text.split(QLatin1Char(','));
    // Counted before the loop, so one request causes at most 50 area lookups; a list of 51 codes
    // is refused without a query. A trailing comma adds an empty code that counts and is looked up
    // like the others.
    if (codes.size() > kMaxServiceAreas)
        throw Refusal{QStringLiteral("服务区域最多%1个").arg(kMaxServiceAreas)};
    for (const QString& code : codes)
        if (!call.ctx.db->one(QStringLiteral("SELECT id FROM areas WHERE id = ?"),
                              {code.trimmed()}))
            throw Refusal{QStringLiteral("服务区域不存在")};
    return text;
}

// The personal details, sent whole as the client holds them (`serviceAreaList` is not read).
// A real-name authenticated user keeps the name the authentication confirmed.
Reply updateInfo(Call& call) {
    const Json& b = call.jsonBody();
    auto& db = *call.ctx.db;
    const auto user = records::userById(db, call.me().id);
    if (!user) throw Refusal{QStringLiteral("用户不存在")};

    const QString name = body::optText(b, "employeeName").trimmed();
    if (name.isEmpty()) throw Refusal{QStringLiteral("请输入姓名")};
    if (charCount(name) > kMaxNameChars)
        throw Refusal{QStringLiteral("姓名不能超过%1个字").arg(kMaxNameChars)};
    if (hasHiddenCharacters(name)) throw Refusal{QStringLiteral("姓名包含不允许的字符")};
    // The form always carries the name, so an authenticated user must be able to send it back.
    // Just a name that differs from the stored one, after trimming, is refused.
    if (user->value(QStringLiteral("is_real_name")).toString() == QLatin1String("1") &&
        name != user->value(QStringLiteral("employee_name")).toString())
        throw Refusal{QStringLiteral("您已完成实名认证，无法修改姓名")};

    const QString description = body::optText(b, "description");
    if (charCount(description) > kMaxDescriptionChars)
        throw Refusal{QStringLiteral("个人简介不能超过%1个字符").arg(kMaxDescriptionChars)};
    if (hasHiddenCharacters(description, true))
        throw Refusal{QStringLiteral("个人简介包含不允许的字符")};

    QString receiving = body::optText(b, "orderReceivingStatus");
    // A missing status keeps the stored one, unlike the other optional fields, which are cleared
    // when missing. The kept value still passes the check below.
    if (receiving.isNull())
        receiving = user->value(QStringLiteral("order_receiving_status")).toString();
    if (receiving != QLatin1String("1") && receiving != QLatin1String("2"))
        throw Refusal{QStringLiteral("接单状态只能为1（接单中）或2（停止接单）")};

    const QString practiceYear = body::optText(b, "practiceYear").trimmed();
    // One or two digits, kept as text in the form typed: "7" and "07" both pass and are stored
    // differently, "100" is refused.
    static const QRegularExpression years(QStringLiteral("^\\d{1,2}$"));
    if (!practiceYear.isEmpty() && !years.match(practiceYear).hasMatch())
        throw Refusal{QStringLiteral("执业年限只能为0到99的整数")};

    const QString areaNames = body::optText(b, "serviceAreasName").trimmed();
    if (charCount(areaNames) > kMaxAreaNameChars)
        throw Refusal{QStringLiteral("服务区域名称不能超过%1个字符").arg(kMaxAreaNameChars)};
    if (hasHiddenCharacters(areaNames))
        throw Refusal{QStringLiteral("服务区域名称包含不允许的字符")};

    // These two query the database, so they run after the plain text checks. Both throw on bad
    // input, which keeps the update below from running with half a valid form.
    const QVariant avatar = avatarOf(call, *user, body::optText(b, "headImgUrl").trimmed());
    const QVariant areas = serviceAreasOf(call, body::optText(b, "serviceAreas").trimmed());
    // Absent and empty both become NULL. As the update sets all its columns, a client that leaves
    // out the description erases the stored one.
    const auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    db.exec(QStringLiteral("UPDATE users SET employee_name = ?, head_img_url = ?, "
                           "description = ?, order_receiving_status = ?, practice_year = ?, "
                           "service_areas = ?, service_areas_name = ? WHERE id = ?"),
            {name, avatar, orNull(description), receiving, orNull(practiceYear), areas,
             orNull(areaNames), call.me().id});
    return Reply::ok();
}

Reply judgeRealName(Call& call) {
    const auto user = records::userById(*call.ctx.db, call.me().id);
    // A user without a row gets false here, while employeeInfo refuses in that case.
    return Reply::ok(user &&
                     user->value(QStringLiteral("is_real_name")).toString() == QLatin1String("1"));
}

// The members of an organisation, for its other members: administrators first; mobiles as the
// caller may read them.
Reply membersOf(Call& call) {
    // Throws unless the caller belongs to the organisation. The role it returns is the caller's
    // own and decides below how much of the others is shown.
    const auto org = membership::requireMember(call, call.args.at(0), "companyId");
    // The role is cast because as text "10" would sort before "2". Members of equal role follow by
    // time of entry, and the user id settles ties, so the order is the same on each call.
    const auto rows = call.ctx.db->all(
        QStringLiteral("SELECT u.*, m.role FROM memberships m JOIN users u ON u.id = m.user_id "
                       "WHERE m.company_id = ? "
                       "ORDER BY CAST(m.role AS INTEGER), m.enter_time, u.id"),
        {org.companyId});
    // Built once from the caller, the caller's role and the organisation's is_hide_mobile setting,
    // then applied to each member row.
    const auto view = records::MemberView::of(
        call.me().id, org.role,
        call.ctx.db->scalar(QStringLiteral("SELECT is_hide_mobile FROM companies WHERE id = ?"),
                            {org.companyId}));
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(records::member(row, view));
    return Reply::ok(list);
}

}  // namespace

// Each handler here uses call.me(), so each is registered with r.user rather than r.open.
void registerEmployeeRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getEmployeeInfo"), employeeInfo);
    r.user(Method::Get, kBase + QStringLiteral("/updatePushFlag/{flag}"), updatePushFlag);
    r.user(Method::Get, kBase + QStringLiteral("/findByCompanyId/{companyId}"), membersOf);
    r.user(Method::Post, kBase + QStringLiteral("/updateEmployeeInfo"), updateInfo);
    r.user(Method::Post, kBase + QStringLiteral("/judgeRealNameAuthentication"), judgeRealName);
}
