/*
 * Converts the signed-in user between JSON and UserInfo. One reader takes both the server's form
 * and the form toJson writes; the two differ in pushFlag, which is text in one and a boolean in
 * the other. Status fields without an optional get a fixed default when their key gives no text,
 * and idCardExpireDate is read but not written back.
 */
#include "model/entity/user_info.h"

using JsonText::optString;

UserInfo UserInfo::fromJson(const Json& json) {
    UserInfo u;
    u.id = JsonText::requireString(json, "id");
    u.accessToken = optString(json, "accessToken");
    u.employeeName = optString(json, "employeeName");
    u.headImgUrl = optString(json, "headImgUrl");
    u.mobile = optString(json, "mobile");
    u.orderReceivingStatus = optString(json, "orderReceivingStatus").value_or(QStringLiteral("1"));
    u.role = optString(json, "role");
    u.description = optString(json, "description");
    u.isRealNameAuthentication =
        optString(json, "isRealNameAuthentication").value_or(QStringLiteral("0"));
    // The server sends "1" for off; the stored record keeps a boolean.
    const auto push = json.find("pushFlag");
    // Missing or null means on. The text "1" gives false and "0" gives true; a number 1 is not
    // text, so it gives true as well. The boolean test must come before the last branch, which
    // would turn a stored false into true.
    if (push == json.end() || push->is_null())
        u.pushFlag = true;
    else if (push->is_boolean())
        u.pushFlag = push->get<bool>();
    else
        u.pushFlag = !(push->is_string() && push->get<std::string>() == "1");
    u.practiceYear = optString(json, "practiceYear");
    u.serviceAreas = optString(json, "serviceAreas");
    u.serviceAreasName = optString(json, "serviceAreasName");
    u.certStatus = optString(json, "certStatus").value_or(QStringLiteral("0"));
    u.certificationStatus = optString(json, "certificationStatus").value_or(QStringLiteral("0"));
    u.idCard = optString(json, "idCard");
    u.idCardExpireDate = optString(json, "idCardExpireDate");
    return u;
}

Json UserInfo::toJson() const {
    using JsonText::orNull;
    Json j = Json::object();
    j["id"] = JsonText::toStd(id);
    j["accessToken"] = orNull(accessToken);
    j["employeeName"] = orNull(employeeName);
    j["headImgUrl"] = orNull(headImgUrl);
    j["mobile"] = orNull(mobile);
    j["description"] = orNull(description);
    j["orderReceivingStatus"] = JsonText::toStd(orderReceivingStatus);
    j["role"] = orNull(role);
    j["isRealNameAuthentication"] = JsonText::toStd(isRealNameAuthentication);
    // Stays a boolean: fromJson would read the text "1" as off.
    j["pushFlag"] = pushFlag;
    j["practiceYear"] = orNull(practiceYear);
    j["serviceAreas"] = orNull(serviceAreas);
    j["serviceAreasName"] = orNull(serviceAreasName);
    j["certificationStatus"] = JsonText::toStd(certificationStatus);
    j["certStatus"] = JsonText::toStd(certStatus);
    j["idCard"] = orNull(idCard);
    return j;
}
