#include "core/database.h"
#include "http/paging.h"
#include "routes/case_scope.h"
#include "routes/case_views.h"
#include "routes/route_families.h"

#include <algorithm>

// The repayment plans of an organisation's cases, their counts by status, and one case's
// repayment note. A plan's status: "0" nothing repaid yet, "1" repaying, "2" settled, "3" past
// its deadline with money still owed.
namespace {

const QString kBase = QStringLiteral("/api/order-service/repaymentInfo");
const QString kStatuses[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3")};

// The plans in force of the organisation's cases that the caller sees (the case lists' rule:
// administrators all, members the offered cases and their own), one per case.
struct Plans {
    QString where;
    QVariantList binds;

    Plans(const Call& call, const CompanyAccess& org) {
        where = QStringLiteral(
            "WHERE ri.in_force = 1 AND NOT EXISTS (SELECT 1 FROM repayment_infos n "
            "WHERE n.case_id = ri.case_id AND n.in_force = 1 AND (n.create_time > ri.create_time "
            "OR (n.create_time = ri.create_time AND n.id > ri.id))) "
            "AND EXISTS (SELECT 1 FROM mediate_orders o WHERE o.case_id = ri.case_id "
            "AND o.company_id = ?");
        binds = {org.companyId};
        if (!org.isAdmin()) {
            where += QStringLiteral(" AND (o.status = '0' OR o.mediator_id = ?)");
            binds << call.me().id;
        }
        where += QStringLiteral(")");
    }

    // Part of the debtor's name or of the case number; instr() keeps '%' and '_' plain.
    void like(const QString& part) {
        if (part.trimmed().isEmpty()) return;
        where += QStringLiteral(" AND (instr(d.name, ?) > 0 OR instr(c.case_no, ?) > 0)");
        binds << part.trimmed() << part.trimmed();
    }
};

QString likeOf(const Json& obj) {
    const QString text = body::optText(obj, "likeStr");
    if (charCount(text) > PageQuery::kMaxFilterChars)
        refuseParam(QStringLiteral("likeStr不能超过%1个字符").arg(PageQuery::kMaxFilterChars));
    return text;
}

// {pageNumber, pageSize, searchExample: {process, lawyerCoId, businessType, likeStr}}, newest
// plan first. The organisation's business type is the platform's own; the one sent is not read.
Reply getMediationRepaymentInfo(Call& call) {
    const PageQuery q = readPageQuery(call, 20);
    const auto org = membership::requireMember(call, q.filter("lawyerCoId"), "lawyerCoId");
    q.filter("businessType");
    Plans plans(call, org);
    plans.like(q.searchExample ? likeOf(*q.searchExample) : QString());
    if (const QString status = q.filter("process"); !status.isEmpty()) {
        if (!std::count(std::begin(kStatuses), std::end(kStatuses), status))
            refuseParam(QStringLiteral("process取值无效"));
        plans.where += QStringLiteral(" AND ri.repayment_status = ?");
        plans.binds << status;
    }
    auto& db = *call.ctx.db;
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) ") + caseViews::planJoins() + plans.where,
                  plans.binds)
            .toLongLong();
    Json content = Json::array();
    for (const Row& plan :
         db.all(caseViews::planSelect() + plans.where +
                    QStringLiteral(" ORDER BY ri.create_time DESC, ri.id DESC LIMIT ? OFFSET ?"),
                plans.binds + QVariantList{q.pageSize, q.offset()}))
        content.push_back(caseViews::repaymentInfo(call.ctx, plan, caseViews::Amounts::AsReceived));
    return Reply::ok(pageResult(std::move(content), total));
}

// {lawyerCoId, businessType, likeStr}: every status code with its count, in code order, zeros
// included; the list with the same keyword and that `process` has as many.
Reply getMediationRepaymentInfoCondition(Call& call) {
    const Json& b = call.jsonBody();
    const auto org = membership::requireMember(call, body::optText(b, "lawyerCoId"), "lawyerCoId");
    body::optText(b, "businessType");
    Plans plans(call, org);
    plans.like(likeOf(b));
    QHash<QString, qint64> counts;
    for (const Row& row : call.ctx.db->all(
             QStringLiteral("SELECT ri.repayment_status, COUNT(*) AS n ") + caseViews::planJoins() +
                 plans.where + QStringLiteral(" GROUP BY ri.repayment_status"),
             plans.binds))
        counts.insert(row.value(QStringLiteral("repayment_status")).toString(),
                      row.value(QStringLiteral("n")).toLongLong());
    Json data = Json::object();
    for (const QString& status : kStatuses) data[utf8(status)] = counts.value(status);
    return Reply::ok(data);
}

// The repayment note of a case the caller sees: its plan with every repayment.
Reply findMediationRecordForApp(Call& call) {
    const qint64 caseId = caseScope::caseIdArg(call);
    caseScope::requireVisible(call, caseId);
    const auto plan = caseViews::planOf(*call.ctx.db, caseId);
    if (!plan) throw Refusal{QStringLiteral("该案件尚未达成还款协议")};
    return Reply::ok(caseViews::repaymentInfo(call.ctx, *plan, caseViews::Amounts::AsReceived));
}

}  // namespace

void registerRepaymentInfoRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/getMediationRepaymentInfo"),
           getMediationRepaymentInfo);
    r.user(Method::Post, kBase + QStringLiteral("/getMediationRepaymentInfoCondition"),
           getMediationRepaymentInfoCondition);
    r.user(Method::Get, kBase + QStringLiteral("/findMediationRecordForApp/{caseId}"),
           findMediationRecordForApp);
}
