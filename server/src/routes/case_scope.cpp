/*
 * Decides which cases and debtors a caller may reach, and supplies the SQL pieces shared by case
 * rows. Both checks join orders to the caller's memberships, so orders of other organisations
 * never leave the database; mayView then applies the role rule to the rows that remain. Failures
 * surface as a thrown Refusal, so a route that continues past requireVisible holds an order it may
 * use. The argument helpers refuse malformed ids before a query runs.
 */
#include "routes/case_scope.h"

#include "core/database.h"

#include <QRegularExpression>

namespace caseScope {

// A null mediator_id arrives here as 0 through toLongLong, so an order without a mediator matches
// no user with a nonzero id and is open to members only while its status is "0".
bool mayView(const CompanyAccess& access, const QString& status, qint64 mediatorId, qint64 userId) {
    return access.isAdmin() || status == QLatin1String("0") || mediatorId == userId;
}

namespace {

// Walks the caller's orders from most to least preferred and returns the first the role rule
// admits, which need not be a live one: a member whose colleague holds the "1" order still gets
// their own "2" order. Routes that change a case therefore test the status themselves.
std::optional<CaseOrder> firstVisible(const Call& call, qint64 caseId,
                                      std::optional<qint64> companyId, bool* anyOrder) {
    QString sql = QStringLiteral(
        "SELECT o.id, o.company_id, o.status, o.mediator_id, c.case_no, m.role "
        "FROM mediate_orders o JOIN cases c ON c.id = o.case_id "
        "JOIN memberships m ON m.company_id = o.company_id AND m.user_id = ? "
        "WHERE o.case_id = ?");
    // Binds follow the order of the placeholders in the text: the user id belongs to the JOIN,
    // ahead of the case id in the WHERE, and the optional company comes last.
    QVariantList binds{call.me().id, caseId};
    if (companyId) {
        sql += QStringLiteral(" AND o.company_id = ?");
        binds << *companyId;
    }
    // The IN test yields 1 or 0, so DESC puts live orders first: a "1" from time 500 precedes a
    // "2" from time 900. The id settles equal times.
    sql += QStringLiteral(" ORDER BY o.status IN ('0', '1') DESC, o.status_time DESC, o.id DESC");
    const auto orders = call.ctx.db->all(sql, binds);
    *anyOrder = !orders.isEmpty();
    for (const Row& o : orders) {
        CaseOrder order;
        order.orderId = o.value(QStringLiteral("id")).toLongLong();
        order.caseId = caseId;
        order.caseNo = o.value(QStringLiteral("case_no")).toString();
        order.status = o.value(QStringLiteral("status")).toString();
        order.mediatorId = o.value(QStringLiteral("mediator_id")).toLongLong();
        order.access = {o.value(QStringLiteral("company_id")).toLongLong(),
                        o.value(QStringLiteral("role")).toString()};
        if (mayView(order.access, order.status, order.mediatorId, call.me().id)) return order;
    }
    return std::nullopt;
}

}  // namespace

CaseOrder requireVisible(const Call& call, qint64 caseId, std::optional<qint64> companyId) {
    bool anyOrder = false;
    if (auto order = firstVisible(call, caseId, companyId, &anyOrder)) return *order;
    // anyOrder was set before the role filter, which is what separates a hidden case from one with
    // no order in the caller's organisations.
    throw Refusal{anyOrder ? kNotShown : kNoCase};
}

bool isVisible(const Call& call, qint64 caseId) {
    bool anyOrder = false;
    return firstVisible(call, caseId, std::nullopt, &anyOrder).has_value();
}

void requireDebtorVisible(const Call& call, const QString& idCard, const QString& notShown,
                          std::optional<qint64> companyId) {
    QString sql = QStringLiteral(
        "SELECT o.company_id, o.status, o.mediator_id, m.role "
        "FROM debtors d JOIN case_debtors cd ON cd.debtor_id = d.id "
        "JOIN mediate_orders o ON o.case_id = cd.case_id "
        "JOIN memberships m ON m.company_id = o.company_id AND m.user_id = ? "
        "WHERE d.id_card = ?");
    QVariantList binds{call.me().id, idCard};
    if (companyId) {
        sql += QStringLiteral(" AND o.company_id = ?");
        binds << *companyId;
    }
    // Left unordered, since a single order that passes is enough.
    const auto orders = call.ctx.db->all(sql, binds);
    if (orders.isEmpty()) throw Refusal{kNoDebtor};
    for (const Row& o : orders) {
        const CompanyAccess access{o.value(QStringLiteral("company_id")).toLongLong(),
                                   o.value(QStringLiteral("role")).toString()};
        if (mayView(access, o.value(QStringLiteral("status")).toString(),
                    o.value(QStringLiteral("mediator_id")).toLongLong(), call.me().id))
            return;
    }
    throw Refusal{notShown};
}

QString requireIdCard(const QString& text) {
    static const QRegularExpression idCard(QStringLiteral("^(\\d{17}[\\dXx]|\\d{15})$"));
    if (!idCard.match(text).hasMatch()) refuseParam(QStringLiteral("身份证号格式不正确"));
    // Upper case makes a final "x" and "X" the same key for the exact comparison on id_card.
    return text.toUpper();
}

// Ties in sort fall back to the id, keeping the order stable; a creditor without payees gives an
// empty list.
QList<Row> payeesOf(Database& db, qint64 caseId) {
    return db.all(QStringLiteral("SELECT py.id, py.company_name FROM cases c "
                                 "JOIN asset_packages p ON p.id = c.asset_package_id "
                                 "JOIN payees py ON py.creditor_id = p.creditor_id "
                                 "WHERE c.id = ? ORDER BY py.sort, py.id"),
                  {caseId});
}

qint64 caseIdArg(const Call& call) {
    const auto id = strictId(call.args.value(0));
    if (!id) refuseParam(QStringLiteral("caseId格式不正确"));
    return *id;
}

// The trailing space matters, because callers append rowJoins() directly. The aliases are the keys
// by which a row's values are looked up, so renaming one affects its readers.
const QString& rowSelect() {
    static const QString sql = QStringLiteral(
        "SELECT o.id AS order_id, c.id AS case_id, c.case_no, p.name AS asset_pkg_name, "
        "d.name AS debtor_name, d.id_card AS debtor_id_card, c.debtor_domicile, "
        "a.path_names AS area_path, c.delegation_cents, c.estimated_subsidy_cents, "
        "c.subsidies_received_cents, c.remaining_cents, c.total_pay_cents, "
        "u.employee_name AS mediator_name, c.mediation_status, o.recycle_time, c.is_reviewing, "
        "cr.name AS creditor_name, cr.address AS creditor_address, "
        "cr.legal_person AS creditor_legal_person, "
        "cr.legal_person_position AS creditor_legal_person_position, "
        "cr.legal_person_tel AS creditor_legal_person_tel, p.rule_id ");
    return sql;
}

// Users are LEFT JOINed so that an order without a mediator keeps its row, with a null
// mediator_name; the other joins drop an order whose counterpart is absent.
const QString& rowJoins() {
    static const QString sql = QStringLiteral(
        "FROM mediate_orders o "
        "JOIN cases c ON c.id = o.case_id "
        "JOIN asset_packages p ON p.id = c.asset_package_id "
        "JOIN creditors cr ON cr.id = p.creditor_id "
        "JOIN debtors d ON d.id = c.debtor_id "
        "JOIN areas a ON a.id = c.area_id "
        "LEFT JOIN users u ON u.id = o.mediator_id ");
    return sql;
}

}  // namespace caseScope
