#include "core/database.h"
#include "routes/case_scope.h"
#include "routes/contact_fields.h"
#include "routes/route_families.h"

// The debtor's own entry of the contact list: only the phone and the reachability change.
namespace {

const QString kBase = QStringLiteral("/api/case-service/debtor");

// {phone, isConnect, idCard}.
Reply updateSelfDebtorInfo(Call& call) {
    const Json& b = call.jsonBody();
    const QString idCardText = body::optText(b, "idCard").trimmed();
    if (idCardText.isEmpty()) refuseParam(QStringLiteral("缺少idCard"));
    const QString idCard = caseScope::requireIdCard(idCardText);
    caseScope::requireDebtorVisible(call, idCard, contactFields::kNotYours);
    const QString phone = contactFields::phone(b);
    const QString reach = contactFields::isConnect(b);
    // A debtor of several cases is one person: every record of the card follows.
    call.ctx.db->exec(
        QStringLiteral("UPDATE debtors SET phone = ?, is_connect = ? WHERE id_card = ?"),
        {phone, reach, idCard});
    return Reply::ok();
}

}  // namespace

void registerDebtorRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/updateSelfDebtorInfo"), updateSelfDebtorInfo);
}
