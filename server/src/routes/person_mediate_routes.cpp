#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/case_scope.h"
#include "routes/route_families.h"

#include <QSet>

// The case desk: the lists of an organisation's mediation orders, receiving, giving back and
// transferring. An order's status: "0" offered to the organisation, "1" in mediation, "2"
// completed, "3" taken back by the platform.
namespace {

const QString kBase = QStringLiteral("/api/order-service/personMediate");

// One request handles at most this many cases; the client's pages hold 100.
constexpr qsizetype kMaxBatch = 500;

const QString kCaseIdEmpty = QStringLiteral("案件编号不能为空");
const QString kChooseCases = QStringLiteral("请选择案件");
const QString kTooMany = QStringLiteral("一次最多处理%1个案件").arg(kMaxBatch);

// A refusal that names the case, so that a batch says which one stopped it.
[[noreturn]] void refuseCase(const QString& msg, const QVariant& caseNo) {
    throw Refusal{msg + QStringLiteral("（") + caseNo.toString() + QStringLiteral("）")};
}

// One list: the organisation's orders in one status, narrowed by the filters that have text.
class CaseList {
public:
    CaseList(const CompanyAccess& org, const QString& status, qint64 userId) {
        m_where = QStringLiteral("WHERE o.company_id = ? AND o.status = ?");
        m_binds = {org.companyId, status};
        // Members see the offered cases and their own; administrators see every case
        // (caseScope::mayView).
        if (!org.isAdmin() && status != QLatin1String("0")) {
            m_where += QStringLiteral(" AND o.mediator_id = ?");
            m_binds << userId;
        }
    }

    // instr() rather than LIKE, so '%' and '_' in a name are plain characters.
    void contains(const char* column, const QString& part) {
        if (part.trimmed().isEmpty()) return;
        m_where += QStringLiteral(" AND instr(%1, ?) > 0").arg(QString::fromLatin1(column));
        m_binds << part.trimmed();
        m_joined = true;
    }

    // The name of any level of the case's area: a county, or a city without counties.
    void inArea(const QString& name) {
        if (name.trimmed().isEmpty()) return;
        m_where += QStringLiteral(" AND instr('-' || a.path_names || '-', '-' || ? || '-') > 0");
        m_binds << name.trimmed();
        m_joined = true;
    }

    Reply page(Database& db, const PageQuery& q) const {
        // Each inner join follows a required reference, so unless a filter reads a joined
        // table the orders alone count the same rows, from an index, without the joins.
        const QString from =
            m_joined ? caseScope::rowJoins() : QStringLiteral("FROM mediate_orders o ");
        const qint64 total =
            db.scalar(QStringLiteral("SELECT COUNT(*) ") + from + m_where, m_binds).toLongLong();
        Json content = Json::array();
        // Newest in its status first; the id keeps equal times in a fixed order.
        const QString order = QStringLiteral(" ORDER BY o.status_time DESC, o.id DESC ");
        const QVariantList binds = m_binds + QVariantList{q.pageSize, q.offset()};
        // Without such filters the page's ids come from the orders' index alone: the rows a deep
        // page skips are never joined.
        const QString where =
            m_joined ? m_where + order + QStringLiteral("LIMIT ? OFFSET ?")
                     : QStringLiteral("WHERE o.id IN (SELECT o.id FROM mediate_orders o ") +
                           m_where + order + QStringLiteral("LIMIT ? OFFSET ?)") + order;
        const auto rows = db.all(caseScope::rowSelect() + caseScope::rowJoins() + where, binds);
        for (const auto& row : rows) content.push_back(records::caseRow(row));
        return Reply::ok(pageResult(std::move(content), total));
    }

private:
    QString m_where;
    QVariantList m_binds;
    bool m_joined = false;  // a filter reads a table other than the orders
};

Reply findPage(Call& call) {
    const PageQuery q = readPageQuery(call, 100);
    const QString status = q.filter("status");
    if (status.isEmpty()) refuseParam(QStringLiteral("缺少status"));
    if (status != QLatin1String("0") && status != QLatin1String("1") &&
        status != QLatin1String("2"))
        refuseParam(QStringLiteral("status取值无效"));
    const auto org = membership::requireMember(call, q.filter("lawyerCoId"), "lawyerCoId");
    CaseList list(org, status, call.me().id);
    list.contains("u.employee_name", q.filter("applierNameStr"));
    list.contains("d.name", q.filter("debtorNameStr"));
    list.contains("p.name", q.filter("assetPkgName"));
    list.inArea(q.filter("areaNameStr"));
    return list.page(*call.ctx.db, q);
}

Reply reclaimed(Call& call) {
    const PageQuery q = readPageQuery(call, 100);
    const auto org = membership::requireMember(call, q.filter("lawyerCoId"), "lawyerCoId");
    CaseList list(org, QStringLiteral("3"), call.me().id);
    list.contains("d.name", q.filter("debtorNameStr"));
    list.inArea(q.filter("areaNameStr"));
    return list.page(*call.ctx.db, q);
}

// ---- receiving -------------------------------------------------------------------------------

struct ReceiveItem {
    qint64 orderId = 0;
    CompanyAccess org;
};

// {id, lawyerCoId, lawyerCoName, role}: only the order and the organisation are read; who
// receives, and with which role, is the signed-in user.
ReceiveItem readReceiveItem(const Call& call, const Json& item) {
    if (!item.is_object()) refuseParam(QStringLiteral("接单数据必须为对象"));
    const QString idText = body::optText(item, "id");
    if (idText.isEmpty()) refuseParam(QStringLiteral("缺少id"));
    const auto id = strictId(idText);
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    return {*id, membership::requireMember(call, body::optText(item, "lawyerCoId"), "lawyerCoId")};
}

void receiveOne(Call& call, const ReceiveItem& item, qint64 now) {
    auto& db = *call.ctx.db;
    const auto order = db.one(
        QStringLiteral("SELECT o.status, c.case_no FROM mediate_orders o "
                       "JOIN cases c ON c.id = o.case_id WHERE o.id = ? AND o.company_id = ?"),
        {item.orderId, item.org.companyId});
    if (!order) refuseCase(QStringLiteral("案件不存在"), item.orderId);
    const QString status = order->value(QStringLiteral("status")).toString();
    const QVariant caseNo = order->value(QStringLiteral("case_no"));
    if (status == QLatin1String("1")) refuseCase(QStringLiteral("案件已被接单"), caseNo);
    if (status != QLatin1String("0")) refuseCase(QStringLiteral("案件已不在待接单状态"), caseNo);
    db.exec(QStringLiteral("UPDATE mediate_orders SET status = '1', mediator_id = ?, "
                           "receive_time = ?, status_time = ? WHERE id = ?"),
            {call.me().id, now, now, item.orderId});
}

Reply receive(Call& call) {
    const ReceiveItem item = readReceiveItem(call, call.jsonBody());
    call.ctx.db->transaction([&] { receiveOne(call, item, call.ctx.clock->nowMs()); });
    return Reply::ok();
}

Reply batchReceive(Call& call) {
    const Json& list = call.jsonArrayBody();
    if (list.empty()) throw Refusal{kChooseCases};
    if (qsizetype(list.size()) > kMaxBatch) throw Refusal{kTooMany};
    QList<ReceiveItem> items;
    QSet<qint64> seen;
    for (const auto& entry : list) {
        items << readReceiveItem(call, entry);
        if (seen.contains(items.last().orderId))
            refuseCase(QStringLiteral("请勿重复提交同一案件"), items.last().orderId);
        seen.insert(items.last().orderId);
    }
    const qint64 now = call.ctx.clock->nowMs();
    // All or nothing: one refusal rolls back the cases received before it.
    call.ctx.db->transaction([&] {
        for (const auto& item : items) receiveOne(call, item, now);
    });
    return Reply::ok();
}

// ---- giving back and transferring ------------------------------------------------------------

// Case ids as the client sends them: texts, at least one, no repeats.
QList<qint64> readCaseIds(const Json& list) {
    if (list.empty()) throw Refusal{kCaseIdEmpty};
    if (qsizetype(list.size()) > kMaxBatch) throw Refusal{kTooMany};
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const auto& entry : list) {
        if (entry.is_null()) throw Refusal{kCaseIdEmpty};
        if (!entry.is_string()) refuseParam(QStringLiteral("案件编号必须为文本"));
        const QString text = qstr(entry.get<std::string>());
        if (text.trimmed().isEmpty()) throw Refusal{kCaseIdEmpty};
        const auto id = strictId(text);
        if (!id) refuseParam(QStringLiteral("案件编号格式不正确"));
        if (seen.contains(*id)) refuseCase(QStringLiteral("请勿重复提交同一案件"), text);
        seen.insert(*id);
        ids << *id;
    }
    return ids;
}

// The case's order in one of the user's organisations, with the user's role there: the live
// one if there is one, else the latest. A case elsewhere does not exist for this user.
Row caseOrderFor(Call& call, qint64 caseId) {
    const auto row = call.ctx.db->one(
        QStringLiteral("SELECT o.id, o.company_id, o.status, o.mediator_id, c.case_no, "
                       "c.mediation_status, m.role FROM mediate_orders o "
                       "JOIN cases c ON c.id = o.case_id "
                       "JOIN memberships m ON m.company_id = o.company_id AND m.user_id = ? "
                       "WHERE o.case_id = ? "
                       "ORDER BY o.status IN ('0', '1') DESC, o.status_time DESC, o.id DESC "
                       "LIMIT 1"),
        {call.me().id, caseId});
    if (!row) refuseCase(QStringLiteral("案件不存在"), caseId);
    return *row;
}

bool isAdminRole(const QVariant& role) {
    return CompanyAccess{0, role.toString()}.isAdmin();
}

void requireInMediation(const Row& order) {
    const QVariant caseNo = order.value(QStringLiteral("case_no"));
    if (order.value(QStringLiteral("status")).toString() != QLatin1String("1"))
        refuseCase(QStringLiteral("案件不在调解中，无法操作"), caseNo);
}

void requireOpen(const Row& order) {
    if (order.value(QStringLiteral("mediation_status")).toString() == QLatin1String("392"))
        refuseCase(QStringLiteral("案件已结案，无法操作"), order.value(QStringLiteral("case_no")));
}

// A review under way was submitted by the case's mediator in its organisation; moving the case
// away would leave the decision to land on a case its submitter no longer holds.
void requireNoReviewPending(Database& db, qint64 caseId, const Row& order, const QString& msg) {
    if (db.one(QStringLiteral("SELECT 1 FROM case_reviews WHERE case_id = ? AND "
                              "review_status = '0' LIMIT 1"),
               {caseId}))
        refuseCase(msg, order.value(QStringLiteral("case_no")));
}

// Back to the organisation's offered cases, without a mediator.
Reply chargeback(Call& call) {
    const QList<qint64> ids = readCaseIds(call.jsonArrayBody());
    const qint64 now = call.ctx.clock->nowMs();
    call.ctx.db->transaction([&] {
        for (const qint64 caseId : ids) {
            const Row order = caseOrderFor(call, caseId);
            requireInMediation(order);
            const bool mine =
                order.value(QStringLiteral("mediator_id")).toLongLong() == call.me().id;
            if (!mine && !isAdminRole(order.value(QStringLiteral("role"))))
                refuseCase(QStringLiteral("只能退回本人调解的案件"),
                           order.value(QStringLiteral("case_no")));
            requireOpen(order);
            requireNoReviewPending(*call.ctx.db, caseId, order,
                                   QStringLiteral("案件有待审核的更新，暂不能退回"));
            call.ctx.db->exec(QStringLiteral("UPDATE mediate_orders SET status = '0', "
                                             "mediator_id = NULL, receive_time = NULL, "
                                             "status_time = ? WHERE id = ?"),
                              {now, order.value(QStringLiteral("id"))});
        }
    });
    return Reply::ok();
}

// {caseIds, mediatorId, mediatorName}: the name shown afterwards is the member's own.
Reply reassignment(Call& call) {
    const Json& b = call.jsonBody();
    const auto list = b.find("caseIds");
    if (list == b.end() || list->is_null()) throw Refusal{kChooseCases};
    if (!list->is_array()) refuseParam(QStringLiteral("caseIds必须为数组"));
    const QList<qint64> ids = readCaseIds(*list);
    const QString mediatorText = body::optText(b, "mediatorId");
    if (mediatorText.isEmpty()) throw Refusal{QStringLiteral("请选择调解员")};
    const auto mediator = strictId(mediatorText);
    if (!mediator) refuseParam(QStringLiteral("mediatorId格式不正确"));

    auto& db = *call.ctx.db;
    db.transaction([&] {
        for (const qint64 caseId : ids) {
            const Row order = caseOrderFor(call, caseId);
            const QVariant caseNo = order.value(QStringLiteral("case_no"));
            if (!isAdminRole(order.value(QStringLiteral("role"))))
                refuseCase(QStringLiteral("仅机构管理员可以转派案件"), caseNo);
            requireInMediation(order);
            requireOpen(order);
            requireNoReviewPending(db, caseId, order,
                                   QStringLiteral("案件有待审核的更新，暂不能转派"));
            const qint64 company = order.value(QStringLiteral("company_id")).toLongLong();
            if (!membership::roleIn(db, *mediator, company))
                refuseCase(QStringLiteral("所选调解员不是该机构成员"), caseNo);
            db.exec(QStringLiteral("UPDATE mediate_orders SET mediator_id = ? WHERE id = ?"),
                    {*mediator, order.value(QStringLiteral("id"))});
        }
    });
    return Reply::ok();
}

}  // namespace

void registerPersonMediateRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/findPageApp"), findPage);
    r.user(Method::Post, kBase + QStringLiteral("/pagedQueryRecycledApp"), reclaimed);
    r.user(Method::Post, kBase + QStringLiteral("/receive"), receive);
    r.user(Method::Post, kBase + QStringLiteral("/batch/receive"), batchReceive);
    r.user(Method::Post, kBase + QStringLiteral("/chargeback"), chargeback);
    r.user(Method::Post, kBase + QStringLiteral("/reassignment"), reassignment);
}
