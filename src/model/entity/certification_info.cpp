/*
 * Maps certification codes to states, wording and icon names, and fills certification and
 * identity-card records from JSON. A record keeps its status as the raw code; statusValue() and
 * menuLabel() both pass through fromCode, so the meaning of a code is decided in one place. The
 * electronic certificate has its own numbering, read by position in a list of labels.
 */
#include "model/entity/certification_info.h"

using JsonText::optString;

namespace CertificationStatusNs {

CertificationStatus fromCode(const std::optional<QString>& code) {
    // An empty optional is unequal to any text, so a missing code falls through to unKnown without
    // a check of its own. Nothing is trimmed: " 1" is unKnown too.
    if (code == u"1") return CertificationStatus::pending;
    if (code == u"2") return CertificationStatus::succeed;
    if (code == u"3") return CertificationStatus::fail;
    return CertificationStatus::unKnown;
}

QString label(CertificationStatus status) {
    switch (status) {
        case CertificationStatus::pending:
            return QStringLiteral("等待审核");
        case CertificationStatus::succeed:
            return QStringLiteral("认证成功");
        case CertificationStatus::fail:
            return QStringLiteral("认证失败");
        case CertificationStatus::unKnown:
            break;
    }
    return QStringLiteral("未认证");
}

QString icon(CertificationStatus status) {
    switch (status) {
        case CertificationStatus::pending:
            return QStringLiteral("icon_auth_status_pending");
        case CertificationStatus::succeed:
            return QStringLiteral("icon_auth_status_success");
        case CertificationStatus::fail:
            return QStringLiteral("icon_auth_status_fail");
        case CertificationStatus::unKnown:
            break;
    }
    return QStringLiteral("icon_auth_status_unknown");
}

QString menuLabel(const QString& code) {
    // The text becomes a filled optional here, so an empty code is compared like any other,
    // matches nothing and reads as unKnown.
    switch (fromCode(code)) {
        case CertificationStatus::pending:
            return QStringLiteral("资质认证审核中");
        case CertificationStatus::succeed:
            return QStringLiteral("已完成资质认证");
        case CertificationStatus::fail:
            return QStringLiteral("资质认证失败");
        case CertificationStatus::unKnown:
            break;
    }
    return QStringLiteral("未资质认证");
}

}  // namespace CertificationStatusNs

QString eCertStatusLabel(const std::optional<QString>& code) {
    // The position is the code: "0" is the first label and "4" the last. Reordering the list
    // changes what codes mean.
    static const QString labels[] = {QStringLiteral("未发放"), QStringLiteral("使用中"),
                                     QStringLiteral("禁用中"), QStringLiteral("审核中"),
                                     QStringLiteral("审核不通过")};
    // Stays false when there is no code, because toInt is then not run; the check below sends that
    // case to the first label.
    bool ok = false;
    const int index = code ? code->trimmed().toInt(&ok) : 0;
    // " 2 " is trimmed and gives "禁用中", while "5", "-1" and "x" all give "未发放". The upper bound
    // follows the array, so an added label is reachable at once.
    if (!ok || index < 0 || index >= int(std::size(labels))) return labels[0];
    return labels[index];
}

CertificationInfo CertificationInfo::fromJson(const Json& json) {
    CertificationInfo c;
    if (!json.is_object()) return c;
    c.id = optString(json, "id");
    c.status = optString(json, "status");
    c.lawyerCoName = optString(json, "lawyerCoName");
    c.certificateId = optString(json, "certificateId");
    c.type = optString(json, "type");
    c.authorName = optString(json, "authorName");
    c.authorTime = optString(json, "authorTime");
    c.cardImageFrontUrl = optString(json, "cardImageFrontUrl");
    c.cardImageFrontName = optString(json, "cardImageFrontName");
    c.cardImageAfterUrl = optString(json, "cardImageAfterUrl");
    c.cardImageAfterName = optString(json, "cardImageAfterName");
    c.certificationImageUrl = optString(json, "certificationImageUrl");
    c.certificationImageName = optString(json, "certificationImageName");
    c.idPhotoUrl = optString(json, "idPhotoUrl");
    c.idPhotoName = optString(json, "idPhotoName");
    c.refuseReason = optString(json, "refuseReason");
    c.certStatus = optString(json, "certStatus");
    c.certNo = optString(json, "certNo");
    c.cardNo = optString(json, "cardNo");
    c.approveTime = optString(json, "approveTime");
    c.changeId = optString(json, "changeId");
    c.certPhotoUrlFront = optString(json, "certPhotoUrlFront");
    c.certPhotoUrlReverse = optString(json, "certPhotoUrlReverse");
    const auto employee = json.find("employee");
    // A missing, null or non-object value leaves the employee as none, so callers must check
    // before using it.
    if (employee != json.end() && employee->is_object()) c.employee = UserInfo::fromJson(*employee);
    return c;
}

IDCardInfo IDCardInfo::fromJson(const Json& json) {
    IDCardInfo i;
    // Anything but an object gives a record with no fields set. Within an object each field is
    // read on its own, so a partly recognised card keeps what was found.
    if (!json.is_object()) return i;
    i.birthday = optString(json, "birthday");
    i.address = optString(json, "address");
    i.sex = optString(json, "sex");
    i.id = optString(json, "id");
    i.expiryDate = optString(json, "expiryDate");
    i.nation = optString(json, "nation");
    i.name = optString(json, "name");
    i.issAuthority = optString(json, "issAuthority");
    i.issDate = optString(json, "issDate");
    return i;
}
