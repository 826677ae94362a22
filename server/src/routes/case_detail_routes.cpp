#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "routes/case_scope.h"
#include "routes/case_views.h"
#include "routes/route_families.h"

// One case as its detail page shows it, and its mediation record.
namespace {

const QString kBase = QStringLiteral("/api/order-service/personMediate");

// The client's editor stops at 100 characters; longer text did not come from it.
constexpr qsizetype kMaxRecordChars = 100;

// The list row of the order the caller sees the case through, with the case's parts. The
// `lawyerId` and `role` of the query are the client's claims; the token decides.
Reply findByCaseId(Call& call) {
    const qint64 caseId = caseScope::caseIdArg(call);
    const CaseOrder order = caseScope::requireVisible(call, caseId);
    auto& db = *call.ctx.db;
    const auto row =
        db.one(caseScope::rowSelect() + caseScope::rowJoins() + QStringLiteral("WHERE o.id = ?"),
               {order.orderId});
    if (!row) throw Refusal{caseScope::kNoCase};
    Json j = records::caseRow(*row);
    j["debtorDtoList"] = caseViews::debtors(db, caseId);
    j["mediateRecord"] = caseViews::mediateRecord(db, caseId);
    j["mediateRuleEntity"] = caseViews::ruleEntity(db, row->value(QStringLiteral("rule_id")));
    j["repaymentInfo"] = caseViews::repaymentPlan(call.ctx, caseId);
    j["annexes"] = caseViews::caseAnnexes(call.ctx, caseId);
    return Reply::ok(j);
}

// {id, content, caseId, caseNo, mediatorCoId, mediatorCoName}: one record per case, written
// by whoever handles it; the name of the organisation is the platform's own.
Reply mediateContent(Call& call) {
    const Json& b = call.jsonBody();
    const QString caseText = body::optText(b, "caseId");
    if (caseText.isEmpty()) refuseParam(QStringLiteral("缺少caseId"));
    const auto caseId = strictId(caseText);
    if (!caseId) refuseParam(QStringLiteral("caseId格式不正确"));
    const QString content = body::optText(b, "content");
    if (content.trimmed().isEmpty()) throw Refusal{QStringLiteral("请输入调解记录")};
    if (charCount(content) > kMaxRecordChars)
        throw Refusal{QStringLiteral("调解记录不能超过%1个字符").arg(kMaxRecordChars)};
    if (hasHiddenCharacters(content, true))
        throw Refusal{QStringLiteral("调解记录包含不允许的字符")};
    const QString recordText = body::optText(b, "id");
    const auto org =
        membership::requireMember(call, body::optText(b, "mediatorCoId"), "mediatorCoId");
    const CaseOrder order = caseScope::requireVisible(call, *caseId, org.companyId);
    if (order.status != QLatin1String("1"))
        throw Refusal{QStringLiteral("案件不在调解中，无法操作（%1）").arg(order.caseNo)};

    auto& db = *call.ctx.db;
    const auto existing =
        db.one(QStringLiteral("SELECT id FROM mediate_records WHERE case_id = ?"), {*caseId});
    if (!recordText.isEmpty()) {
        const auto recordId = strictId(recordText);
        if (!recordId) refuseParam(QStringLiteral("id格式不正确"));
        if (!existing || existing->value(QStringLiteral("id")).toLongLong() != *recordId)
            throw Refusal{QStringLiteral("调解记录与案件不符")};
    }
    const qint64 now = call.ctx.clock->nowMs();
    qint64 id = 0;
    // A record written since the client loaded the case is updated, not doubled.
    if (existing) {
        id = existing->value(QStringLiteral("id")).toLongLong();
        db.exec(QStringLiteral("UPDATE mediate_records SET content = ?, company_id = ?, "
                               "modify_user_id = ?, modify_time = ? WHERE id = ?"),
                {content, org.companyId, call.me().id, now, id});
    } else {
        id = db.insert(QStringLiteral("INSERT INTO mediate_records (case_id, company_id, content, "
                                      "modify_user_id, modify_time) VALUES (?, ?, ?, ?, ?)"),
                       {*caseId, org.companyId, content, call.me().id, now});
    }
    return Reply::ok(utf8(QString::number(id)));
}

}  // namespace

void registerCaseDetailRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/findByCaseId/{caseId}"), findByCaseId);
    r.user(Method::Post, kBase + QStringLiteral("/mediateContent"), mediateContent);
}
