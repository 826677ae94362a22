#include "core/database.h"
#include "core/records.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kApp = QStringLiteral("/api/user-service/employeeAppI");
constexpr int kMaxKeywordChars = 100;

Json memberOf(const Row& row, const QVariant& hideMobile, const records::MemberView& view) {
    const auto v = [&](const char* column) { return row.value(QString::fromLatin1(column)); };
    Json j;
    j["employeeName"] = text(v("employee_name"));
    j["id"] = text(v("id"));
    j["role"] = text(v("role"));
    j["mobile"] = utf8(view.mobileOf(v("id").toLongLong(), v("mobile").toString()));
    j["status"] = "1";  // listed members are in service; leaving removes the row
    j["headImgUrl"] = textOrNull(v("head_img_url"));
    j["isHideMobile"] = text(hideMobile);
    j["ecId"] = text(v("ec_id"));
    j["orderReceivingStatus"] = text(v("order_receiving_status"));
    j["isQualificationCertification"] = v("cert_passed").toInt() == 1 ? "1" : "0";
    j["isRealNameAuthentication"] = text(v("is_real_name"));
    j["description"] = text(v("description"));
    return j;
}

// The caller's organisations with their members, in the order of the organisation list;
// with a keyword only the members whose name or phone holds it, and only the organisations
// that have such members. Where a member reads the others' mobiles masked, the keyword does
// not match the hidden digits either.
Reply addressBook(Call& call) {
    // Never null: SQL compares a null keyword with nothing.
    QString keyword = QStringLiteral("");
    if (!call.request.body().trimmed().isEmpty())
        keyword += body::optText(call.jsonBody(), "searchName").trimmed();
    if (charCount(keyword) > kMaxKeywordChars)
        refuseParam(QStringLiteral("searchName不能超过%1个字符").arg(kMaxKeywordChars));
    auto& db = *call.ctx.db;
    const auto companies = membership::companiesOf(db, call.me().id);
    // instr() rather than LIKE, so '%' and '_' are plain characters.
    const QString members = QStringLiteral(
        "SELECT u.*, m.role, m.id AS ec_id, "
        "EXISTS (SELECT 1 FROM certifications x WHERE x.user_id = u.id AND x.status = '2') "
        "  AS cert_passed "
        "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.company_id = ? "
        "AND (? = '' OR instr(u.employee_name, ?) > 0 "
        "  OR ((? = 0 OR u.id = ?) AND instr(u.mobile, ?) > 0)) "
        "ORDER BY CAST(m.role AS INTEGER), m.enter_time, u.id");
    Json list = Json::array();
    for (const auto& c : companies) {
        const QVariant companyId = c.value(QStringLiteral("id"));
        const QVariant hide = c.value(QStringLiteral("is_hide_mobile"));
        const auto view =
            records::MemberView::of(call.me().id, c.value(QStringLiteral("role")).toString(), hide);
        const auto rows = db.all(
            members, {companyId, keyword, keyword, view.masked ? 1 : 0, call.me().id, keyword});
        if (!keyword.isEmpty() && rows.isEmpty()) continue;
        Json empList = Json::array();
        for (const auto& row : rows) empList.push_back(memberOf(row, hide, view));
        Json item;
        item["companyId"] = text(companyId);
        item["businessType"] = text(c.value(QStringLiteral("business_type")));
        item["role"] = text(c.value(QStringLiteral("role")));
        item["status"] = "1";
        item["empList"] = std::move(empList);
        item["company"] = records::company(c);
        item["totalNewEmployee"] = c.value(QStringLiteral("apply_count")).toLongLong();
        list.push_back(std::move(item));
    }
    return Reply::ok(list);
}

}  // namespace

void registerAddressBookRoutes(Router& r) {
    r.user(Method::Post, kApp + QStringLiteral("/getAppEmployeeCompanyList"), addressBook);
}
