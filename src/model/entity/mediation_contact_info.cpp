/*
 * Reads the contacts of a debtor and picks the texts and colours QML shows for them. The raw code
 * in isConnect drives the badge, while isSelf drives both the order of the list and the fallback
 * for the relation.
 */
#include "model/entity/mediation_contact_info.h"

#include <algorithm>

namespace {
using JsonText::optString;
}

MediationContactInfo MediationContactInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("contact is not an object");
    MediationContactInfo c;
    c.id = optString(json, "id");
    c.name = optString(json, "name");
    c.phone = optString(json, "phone");
    c.relationship = optString(json, "relationship");
    c.sex = optString(json, "sex");
    // A missing code counts as "0", which the badge methods show as 未验证.
    c.isConnect = optString(json, "isConnect").value_or(QStringLiteral("0"));
    c.createCoId = optString(json, "createCoId");
    c.createCoName = optString(json, "createCoName");
    c.relatedIdCard = optString(json, "relatedIdCard");
    c.idCard = optString(json, "idCard");
    const auto self = json.find("isSelf");
    // Only a JSON true counts: the text "true" or the number 1 leaves the flag false.
    c.isSelf = self != json.end() && self->is_boolean() && self->get<bool>();
    return c;
}

QList<MediationContactInfo> MediationContactInfo::listFromJson(const Json& json) {
    QList<MediationContactInfo> out;
    if (!json.is_array()) return out;
    for (const Json& item : json) out.append(fromJson(item));
    // The partition has to be stable to keep the server's order: A, self, B becomes self, A, B.
    std::stable_partition(out.begin(), out.end(),
                          [](const MediationContactInfo& c) { return c.isSelf; });
    return out;
}

QString MediationContactInfo::relationText() const {
    if (isSelf && (!relationship || relationship->isEmpty())) return QStringLiteral("本人");
    return relationship.value_or(QString());
}

// badgeColor tests the same codes, so a new code needs a branch in both.
QString MediationContactInfo::badgeText() const {
    if (isConnect == QLatin1String("1")) return QStringLiteral("可联");
    if (isConnect == QLatin1String("2")) return QStringLiteral("不可联");
    return QStringLiteral("未验证");
}

QColor MediationContactInfo::badgeColor() const {
    if (isConnect == QLatin1String("1")) return QColor::fromRgb(0x52C41A);
    if (isConnect == QLatin1String("2")) return QColor::fromRgb(0xFF4D4F);
    return QColor::fromRgb(0xFA8C16);
}
