#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/companyI");
const QString kOpenBase = QStringLiteral("/api/open-api/companyInfo");
const QString kTodoCompany = QStringLiteral("/api/user-service/todoCompany");

Reply myCompanies(Call& call) {
    Json list = Json::array();
    for (const auto& row : membership::companiesOf(*call.ctx.db, call.me().id))
        list.push_back(records::company(row));
    return Reply::ok(list);
}

// One of the caller's organisations, as the organisation list writes it; the fields the
// organisation page shows are there even when unset.
Reply companyRecord(Call& call, qint64 id) {
    // An organisation that does not exist answers like one the caller is not in.
    const auto row = membership::companyOf(*call.ctx.db, call.me().id, id);
    if (!row) throw Refusal{membership::kNoAccess};
    Json j = records::company(*row);
    for (const char* key : {"corporateName", "companyDescription", "isHideMobile"})
        if (!j.contains(key)) j[key] = nullptr;
    return Reply::ok(j);
}

Reply companyInfo(Call& call) {
    return companyRecord(call, requireId(call.query(QStringLiteral("companyId")), "companyId"));
}

// The organisation settings are for its administrators; members and outsiders learn no more
// than requireMember tells them.
CompanyAccess requireAdministrator(const Call& call, const QString& companyIdText) {
    const auto org = membership::requireMember(call, companyIdText, "companyId");
    if (!org.isAdmin()) throw Refusal{QStringLiteral("仅机构管理员可以修改机构信息")};
    return org;
}

constexpr qsizetype kMaxNickNameChars = 20;
constexpr qsizetype kMaxDescriptionChars = 200;
constexpr qsizetype kMaxAreaNameChars = 200;
constexpr int kMaxServiceAreas = 50;

// {id} with only the changed keys: nickName, serviceAreas with serviceAreasName, or
// companyDescription. The service areas are never emptied: an organisation without them is
// offered no cases. Answers the record as the organisation page reads it.
Reply edit(Call& call) {
    const Json& b = call.jsonBody();
    // The organisation record carries its id as text; a number is taken too.
    const auto idIt = b.find("id");
    const QString idText = idIt != b.end() && idIt->is_number_unsigned()
                               ? QString::number(idIt->get<std::uint64_t>())
                               : body::optText(b, "id");
    const auto org = requireAdministrator(call, idText.trimmed());
    auto& db = *call.ctx.db;

    QStringList sets;
    QVariantList binds;
    if (b.contains("nickName")) {
        const QString nick = body::optText(b, "nickName").trimmed();
        if (nick.isEmpty()) throw Refusal{QStringLiteral("请输入机构简称")};
        if (charCount(nick) > kMaxNickNameChars)
            throw Refusal{QStringLiteral("机构简称不能超过%1个字符").arg(kMaxNickNameChars)};
        if (hasHiddenCharacters(nick)) throw Refusal{QStringLiteral("机构简称包含不允许的字符")};
        sets << QStringLiteral("nick_name = ?");
        binds << nick;
    }
    if (b.contains("serviceAreas") || b.contains("serviceAreasName")) {
        const QString areas = body::optText(b, "serviceAreas").trimmed();
        const QString names = body::optText(b, "serviceAreasName").trimmed();
        if (areas.isEmpty() || names.isEmpty()) throw Refusal{QStringLiteral("请选择服务区域")};
        if (charCount(names) > kMaxAreaNameChars)
            throw Refusal{QStringLiteral("服务区域名称不能超过%1个字符").arg(kMaxAreaNameChars)};
        if (hasHiddenCharacters(names))
            throw Refusal{QStringLiteral("服务区域名称包含不允许的字符")};
        QStringList ids;
        for (const QString& raw : areas.split(QLatin1Char(','))) {
            const QString id = raw.trimmed();
            if (!db.one(QStringLiteral("SELECT 1 FROM areas WHERE id = ?"), {id}))
                throw Refusal{QStringLiteral("服务区域不存在")};
            if (!ids.contains(id)) ids << id;
        }
        if (ids.size() > kMaxServiceAreas)
            throw Refusal{QStringLiteral("服务区域最多%1个").arg(kMaxServiceAreas)};
        sets << QStringLiteral("service_areas = ?") << QStringLiteral("service_areas_name = ?");
        binds << ids.join(QLatin1Char(',')) << names;
    }
    if (b.contains("companyDescription")) {
        const QString description = body::optText(b, "companyDescription").trimmed();
        if (charCount(description) > kMaxDescriptionChars)
            throw Refusal{QStringLiteral("机构简介不能超过%1个字符").arg(kMaxDescriptionChars)};
        if (hasHiddenCharacters(description, true))
            throw Refusal{QStringLiteral("机构简介包含不允许的字符")};
        sets << QStringLiteral("company_description = ?");
        binds << (description.isEmpty() ? QVariant() : QVariant(description));
    }
    if (sets.isEmpty()) throw Refusal{QStringLiteral("没有需要修改的机构信息")};
    db.exec(QStringLiteral("UPDATE companies SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE id = ?"),
            binds << org.companyId);
    return companyRecord(call, org.companyId);
}

// isHideMobile "1": members read each other's mobiles masked; "0": whole.
Reply setHideMobile(Call& call) {
    const QString flag = call.requireQuery(QStringLiteral("isHideMobile"));
    const auto org = requireAdministrator(call, call.query(QStringLiteral("companyId")));
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        refuseParam(QStringLiteral("isHideMobile只能为0或1"));
    call.ctx.db->exec(QStringLiteral("UPDATE companies SET is_hide_mobile = ? WHERE id = ?"),
                      {flag, org.companyId});
    return Reply::ok();
}

// By name or by identifier; the same search with and without a signed-in user.
Reply search(Call& call) {
    const PageQuery q = readPageQuery(call);
    // Never null: SQL compares a null condition with nothing, and no condition lists all.
    const QString condition = QStringLiteral("") + q.filter("companyCondition").trimmed();
    // instr() rather than LIKE, so '%' and '_' are plain characters.
    const QString where = QStringLiteral(
        "WHERE (? = '' OR instr(company_name, ?) > 0 OR "
        "instr(COALESCE(nick_name, ''), ?) > 0 OR CAST(id AS TEXT) = ?)");
    const QVariantList binds{condition, condition, condition, condition};
    auto& db = *call.ctx.db;
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM companies ") + where, binds).toLongLong();
    const auto rows = db.all(QStringLiteral("SELECT id, company_name, business_type FROM "
                                            "companies ") +
                                 where + QStringLiteral(" ORDER BY id LIMIT ? OFFSET ?"),
                             binds + QVariantList{q.pageSize, q.offset()});
    Json content = Json::array();
    for (const auto& row : rows) {
        Json item;
        item["id"] = text(row.value(QStringLiteral("id")));
        item["companyName"] = text(row.value(QStringLiteral("company_name")));
        item["businessType"] = text(row.value(QStringLiteral("business_type")));
        content.push_back(std::move(item));
    }
    return Reply::ok(pageResult(std::move(content), total));
}

}  // namespace

void registerCompanyRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getLoginUserFirmAndMediationOrg"), myCompanies);
    r.user(Method::Post, kBase + QStringLiteral("/searchInfoPageByCondition"), search);
    r.user(Method::Post, kTodoCompany + QStringLiteral("/searchCreateCompanyInfoById"),
           companyInfo);
    r.user(Method::Post, kBase + QStringLiteral("/companyEditApp"), edit);
    r.user(Method::Post, kBase + QStringLiteral("/updateIsHideMobile"), setHideMobile);
    r.open(Method::Post, kOpenBase + QStringLiteral("/searchInfoPageByConditionWithOutLogin"),
           search);
}
