#include "core/case_reviews.h"
#include "core/clock.h"
#include "core/database.h"
#include "http/paging.h"
#include "routes/case_scope.h"
#include "routes/case_views.h"
#include "routes/route_families.h"

#include <algorithm>

// The reviews of submitted updates: a case's history, the organisation's review list and its
// counts, one review, and the submitter cancelling one still under review. Members see the
// reviews they submitted (and those of the cases they see); administrators every review of
// the organisation.
namespace {

const QString kBase = QStringLiteral("/api/order-service/personMediate");
const QString kRecordBase = QStringLiteral("/api/order-service/caseReviewRecord");

const QString kNoReview = QStringLiteral("审核记录不存在");
const QString kStatuses[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3")};

qint64 reviewIdArg(const Call& call) {
    const auto id = strictId(call.args.value(0));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    return *id;
}

// A review the caller may read: they submitted it, administer its organisation, or see its
// case there. Any other is refused like one that does not exist.
Row requireReadable(Call& call, qint64 id) {
    auto& db = *call.ctx.db;
    const auto review = caseReviews::find(db, id);
    if (!review) throw Refusal{kNoReview};
    const qint64 company = review->value(QStringLiteral("company_id")).toLongLong();
    const auto role = membership::roleIn(db, call.me().id, company);
    if (!role) throw Refusal{kNoReview};
    if (review->value(QStringLiteral("submitter_id")).toLongLong() == call.me().id) return *review;
    try {
        caseScope::requireVisible(call, review->value(QStringLiteral("case_id")).toLongLong(),
                                  company);
    } catch (const Refusal&) {
        throw Refusal{kNoReview};
    }
    return *review;
}

// ?lawyerCoId=: the case's reviews in that organisation, newest first.
Reply findRecordByCaseId(Call& call) {
    const qint64 caseId = caseScope::caseIdArg(call);
    const auto org =
        membership::requireMember(call, call.query(QStringLiteral("lawyerCoId")), "lawyerCoId");
    caseScope::requireVisible(call, caseId, org.companyId);
    Json list = Json::array();
    for (const Row& r : call.ctx.db->all(
             caseReviews::select() + QStringLiteral("WHERE r.case_id = ? AND r.company_id = ? "
                                                    "ORDER BY r.create_time DESC, r.id DESC"),
             {caseId, org.companyId}))
        list.push_back(caseViews::review(call.ctx, r));
    return Reply::ok(list);
}

// The reviews of one organisation the caller sees, as a WHERE on `r`.
struct Visible {
    QString where;
    QVariantList binds;

    Visible(const Call& call, const CompanyAccess& org) {
        where = QStringLiteral("WHERE r.company_id = ?");
        binds = {org.companyId};
        if (!org.isAdmin()) {
            where += QStringLiteral(" AND r.submitter_id = ?");
            binds << call.me().id;
        }
    }
};

// {pageNumber, pageSize, searchExample: {lawyerCoId, reviewStatus, debtorName}}.
Reply findPage(Call& call) {
    const PageQuery q = readPageQuery(call, 20);
    const auto org = membership::requireMember(call, q.filter("lawyerCoId"), "lawyerCoId");
    Visible v(call, org);
    if (const QString status = q.filter("reviewStatus"); !status.isEmpty()) {
        if (!std::count(std::begin(kStatuses), std::end(kStatuses), status))
            refuseParam(QStringLiteral("reviewStatus取值无效"));
        v.where += QStringLiteral(" AND r.review_status = ?");
        v.binds << status;
    }
    // instr() rather than LIKE, so '%' and '_' in a name are plain characters.
    if (const QString name = q.filter("debtorName").trimmed(); !name.isEmpty()) {
        v.where += QStringLiteral(" AND instr(d.name, ?) > 0");
        v.binds << name;
    }
    const QString from = QStringLiteral(
        "FROM case_reviews r JOIN cases c ON c.id = r.case_id "
        "JOIN debtors d ON d.id = c.debtor_id ");
    auto& db = *call.ctx.db;
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) ") + from + v.where, v.binds).toLongLong();
    Json content = Json::array();
    for (const Row& r :
         db.all(QStringLiteral("SELECT r.id, r.case_id, r.case_stage, r.review_status, "
                               "r.review_time, r.create_time, r.cancel_time, "
                               "d.name AS debtor_name ") +
                    from + v.where +
                    QStringLiteral(" ORDER BY r.create_time DESC, r.id DESC LIMIT ? OFFSET ?"),
                v.binds + QVariantList{q.pageSize, q.offset()}))
        content.push_back(caseViews::reviewItem(r));
    return Reply::ok(pageResult(std::move(content), total));
}

// {lawyerCoId, role}: every status code with its count, in code order, zeros included.
Reply findReviewCondition(Call& call) {
    const Json& b = call.jsonBody();
    const auto org = membership::requireMember(call, body::optText(b, "lawyerCoId"), "lawyerCoId");
    const Visible v(call, org);
    QHash<QString, qint64> counts;
    for (const Row& row : call.ctx.db->all(
             QStringLiteral("SELECT r.review_status, COUNT(*) AS n FROM case_reviews r ") +
                 v.where + QStringLiteral(" GROUP BY r.review_status"),
             v.binds))
        counts.insert(row.value(QStringLiteral("review_status")).toString(),
                      row.value(QStringLiteral("n")).toLongLong());
    Json data = Json::object();
    for (const QString& status : kStatuses) data[utf8(status)] = counts.value(status);
    return Reply::ok(data);
}

Reply findById(Call& call) {
    return Reply::ok(caseViews::review(call.ctx, requireReadable(call, reviewIdArg(call))));
}

// PUT with {caseId, caseStage}, which must be the review's own.
Reply cancelSubmit(Call& call) {
    const qint64 id = reviewIdArg(call);
    const Json& b = call.jsonBody();
    const QString caseId = body::optText(b, "caseId");
    const QString stage = body::optText(b, "caseStage");
    const Row review = requireReadable(call, id);
    if (review.value(QStringLiteral("submitter_id")).toLongLong() != call.me().id)
        throw Refusal{QStringLiteral("只能取消本人提交的申请")};
    if (caseId.trimmed().isEmpty()) refuseParam(QStringLiteral("缺少caseId"));
    if (caseId != review.value(QStringLiteral("case_id")).toString())
        throw Refusal{QStringLiteral("案件与审核记录不符")};
    if (!stage.isEmpty() && stage != review.value(QStringLiteral("case_stage")).toString())
        throw Refusal{QStringLiteral("提交类型与审核记录不符")};
    const QString status = review.value(QStringLiteral("review_status")).toString();
    if (status == QLatin1String("3")) throw Refusal{QStringLiteral("该申请已取消")};
    if (status != QLatin1String("0")) throw Refusal{QStringLiteral("该申请已审核，无法取消")};
    caseReviews::settle(*call.ctx.db, review, QStringLiteral("3"), call.ctx.clock->nowMs());
    return Reply::ok();
}

}  // namespace

void registerCaseReviewRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/findRecordByCaseId/{caseId}"), findRecordByCaseId);
    r.user(Method::Post, kBase + QStringLiteral("/review/findPage"), findPage);
    r.user(Method::Post, kBase + QStringLiteral("/findReviewCondition"), findReviewCondition);
    r.user(Method::Put, kBase + QStringLiteral("/cancelSubmit/{id}"), cancelSubmit);
    r.user(Method::Get, kRecordBase + QStringLiteral("/findById/{id}"), findById);
}
