#include "core/clock.h"
#include "core/database.h"
#include "routes/case_scope.h"
#include "routes/contact_fields.h"
#include "routes/route_families.h"

// A debtor's contacts: the debtor first, then the emergency contacts that any organisation
// recorded. The platform keys them by the debtor's identity card alone, so the caller must
// see a case of that debtor. A contact is changed or removed only by the organisation that
// recorded it, through a case of the debtor it holds.
namespace {

const QString kBase = QStringLiteral("/api/case-service/emergencyContact");

// Contacts one debtor may collect; the form adds them one at a time.
constexpr qint64 kMaxContactsPerDebtor = 50;

const QString kNoContact = QStringLiteral("联系人不存在");

Reply findAllInfoByRelatedIdCard(Call& call) {
    const QString idCard = caseScope::requireIdCard(call.args.value(0));
    caseScope::requireDebtorVisible(call, idCard, QStringLiteral("无权查看该债务人的联系人"));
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

// A live contact, with the checks that let the caller's organisation change it.
Row requireOwnContact(Call& call, qint64 id) {
    const auto row = call.ctx.db->one(
        QStringLiteral("SELECT * FROM emergency_contacts WHERE id = ? AND deleted_at IS NULL"),
        {id});
    if (!row) throw Refusal{kNoContact};
    // Another organisation's contact does not exist for the caller.
    const qint64 company = row->value(QStringLiteral("create_co_id")).toLongLong();
    if (!membership::roleIn(*call.ctx.db, call.me().id, company)) throw Refusal{kNoContact};
    caseScope::requireDebtorVisible(call, row->value(QStringLiteral("related_id_card")).toString(),
                                    contactFields::kNotYours, company);
    return *row;
}

// {id (null to add), name, phone, relationship, sex, isConnect, createCoId, createCoName,
// relatedIdCard, sourceType "2"}: the organisation's name is the platform's own.
Reply save(Call& call) {
    const Json& b = call.jsonBody();
    const auto org = membership::requireMember(call, body::optText(b, "createCoId"), "createCoId");
    const QString idCardText = body::optText(b, "relatedIdCard").trimmed();
    if (idCardText.isEmpty()) refuseParam(QStringLiteral("缺少relatedIdCard"));
    const QString idCard = caseScope::requireIdCard(idCardText);
    caseScope::requireDebtorVisible(call, idCard, contactFields::kNotYours, org.companyId);
    if (const QString source = body::optText(b, "sourceType");
        !source.isNull() && source != QLatin1String("2"))
        refuseParam(QStringLiteral("sourceType取值无效"));
    const QString name = contactFields::name(b);
    const QString phone = contactFields::phone(b);
    const QString relation = contactFields::relationship(b);
    const QString sex = contactFields::sex(b);
    const QString reach = contactFields::isConnect(b);

    auto& db = *call.ctx.db;
    const qint64 now = call.ctx.clock->nowMs();
    const QString idText = body::optText(b, "id");
    if (idText.isEmpty()) {
        return db.transaction([&] {
            const qint64 held =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM emergency_contacts WHERE "
                                         "related_id_card = ? AND deleted_at IS NULL"),
                          {idCard})
                    .toLongLong();
            if (held >= kMaxContactsPerDebtor)
                throw Refusal{
                    QStringLiteral("该债务人的联系人已达上限（%1个）").arg(kMaxContactsPerDebtor)};
            const qint64 id = db.insert(
                QStringLiteral("INSERT INTO emergency_contacts (related_id_card, name, phone, "
                               "relationship, sex, is_connect, create_co_id, create_user_id, "
                               "source_type, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2', ?)"),
                {idCard, name, phone, relation, sex, reach, org.companyId, call.me().id, now});
            return Reply::ok(utf8(QString::number(id)));
        });
    }
    const auto id = strictId(idText);
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    const Row contact = requireOwnContact(call, *id);
    if (contact.value(QStringLiteral("related_id_card")).toString() != idCard)
        throw Refusal{QStringLiteral("联系人与债务人不符")};
    if (contact.value(QStringLiteral("create_co_id")).toLongLong() != org.companyId)
        throw Refusal{QStringLiteral("只能修改本机构添加的联系人")};
    db.exec(QStringLiteral("UPDATE emergency_contacts SET name = ?, phone = ?, relationship = ?, "
                           "sex = ?, is_connect = ?, modify_time = ? WHERE id = ?"),
            {name, phone, relation, sex, reach, now, *id});
    return Reply::ok(utf8(QString::number(*id)));
}

// Kept with its deletion time, so a late edit of it is told it no longer exists.
Reply deleteById(Call& call) {
    const auto id = strictId(call.args.value(0));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    requireOwnContact(call, *id);
    call.ctx.db->exec(QStringLiteral("UPDATE emergency_contacts SET deleted_at = ? WHERE id = ?"),
                      {call.ctx.clock->nowMs(), *id});
    return Reply::ok();
}

}  // namespace

void registerEmergencyContactRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/findAllInfoByRelatedIdCard/{idCard}"),
           findAllInfoByRelatedIdCard);
    r.user(Method::Get, kBase + QStringLiteral("/findAllInfoByRelatedIdCard/"), noIdCard);
    r.user(Method::Post, kBase + QStringLiteral("/save"), save);
    r.user(Method::Get, kBase + QStringLiteral("/deleteById/{id}"), deleteById);
}
