#include "core/database.h"
#include "routes/case_scope.h"
#include "routes/route_families.h"

#include <QRegularExpression>

// A debtor's contacts: the debtor first, then the emergency contacts that any organisation
// recorded. The platform keys them by the debtor's identity card alone, so the caller must
// see a case of that debtor.
namespace {

const QString kBase = QStringLiteral("/api/case-service/emergencyContact");

QString requireIdCard(const Call& call) {
    static const QRegularExpression idCard(QStringLiteral("^(\\d{17}[\\dXx]|\\d{15})$"));
    const QString text = call.args.value(0);
    if (!idCard.match(text).hasMatch()) refuseParam(QStringLiteral("身份证号格式不正确"));
    return text.toUpper();
}

// A debtor of no case in the caller's organisations does not exist for them.
void requireSeen(const Call& call, const QString& idCard) {
    const auto orders = call.ctx.db->all(
        QStringLiteral("SELECT o.company_id, o.status, o.mediator_id, m.role "
                       "FROM debtors d JOIN case_debtors cd ON cd.debtor_id = d.id "
                       "JOIN mediate_orders o ON o.case_id = cd.case_id "
                       "JOIN memberships m ON m.company_id = o.company_id AND m.user_id = ? "
                       "WHERE d.id_card = ?"),
        {call.me().id, idCard});
    if (orders.isEmpty()) throw Refusal{QStringLiteral("债务人不存在")};
    for (const Row& o : orders) {
        const CompanyAccess access{o.value(QStringLiteral("company_id")).toLongLong(),
                                   o.value(QStringLiteral("role")).toString()};
        if (caseScope::mayView(access, o.value(QStringLiteral("status")).toString(),
                               o.value(QStringLiteral("mediator_id")).toLongLong(), call.me().id))
            return;
    }
    throw Refusal{QStringLiteral("无权查看该债务人的联系人")};
}

Reply findAllInfoByRelatedIdCard(Call& call) {
    const QString idCard = requireIdCard(call);
    requireSeen(call, idCard);
    auto& db = *call.ctx.db;
    Json list = Json::array();
    // Every entry carries the same keys; the debtor's own has no id and no creating
    // organisation.
    if (const auto d =
            db.one(QStringLiteral("SELECT * FROM debtors WHERE id_card = ? ORDER BY id LIMIT 1"),
                   {idCard})) {
        Json self;
        self["id"] = nullptr;
        self["name"] = text(d->value(QStringLiteral("name")));
        self["phone"] = textOrNull(d->value(QStringLiteral("phone")));
        self["relationship"] = "本人";
        self["sex"] = textOrNull(d->value(QStringLiteral("sex")));
        self["isConnect"] = text(d->value(QStringLiteral("is_connect")));
        self["createCoId"] = nullptr;
        self["createCoName"] = nullptr;
        self["relatedIdCard"] = utf8(idCard);
        self["idCard"] = utf8(idCard);
        self["isSelf"] = true;
        list.push_back(std::move(self));
    }
    for (const Row& c : db.all(QStringLiteral("SELECT e.*, co.company_name FROM "
                                              "emergency_contacts e LEFT JOIN companies co ON "
                                              "co.id = e.create_co_id WHERE e.related_id_card = ? "
                                              "AND e.deleted_at IS NULL "
                                              "ORDER BY e.create_time, e.id"),
                               {idCard})) {
        Json j;
        j["id"] = text(c.value(QStringLiteral("id")));
        j["name"] = text(c.value(QStringLiteral("name")));
        j["phone"] = textOrNull(c.value(QStringLiteral("phone")));
        j["relationship"] = textOrNull(c.value(QStringLiteral("relationship")));
        j["sex"] = textOrNull(c.value(QStringLiteral("sex")));
        j["isConnect"] = text(c.value(QStringLiteral("is_connect")));
        j["createCoId"] = textOrNull(c.value(QStringLiteral("create_co_id")));
        j["createCoName"] = textOrNull(c.value(QStringLiteral("company_name")));
        j["relatedIdCard"] = text(c.value(QStringLiteral("related_id_card")));
        j["idCard"] = nullptr;
        j["isSelf"] = false;
        list.push_back(std::move(j));
    }
    return Reply::ok(list);
}

// A debtor without an identity card number has no contacts to look up.
Reply noIdCard(Call&) {
    return Reply::ok(Json::array());
}

}  // namespace

void registerEmergencyContactRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/findAllInfoByRelatedIdCard/{idCard}"),
           findAllInfoByRelatedIdCard);
    r.user(Method::Get, kBase + QStringLiteral("/findAllInfoByRelatedIdCard/"), noIdCard);
}
