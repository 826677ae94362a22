/*
 * Turns the platform's replies about a case's agreement and payees into records, and an uploaded
 * file into the JSON of an attached proof. The readers differ in strictness: an agreement that is
 * not an object falls back to defaults, while a payee that is not an object throws.
 */
#include "model/entity/update_records.h"

#include "net/api/json_transform_util.h"

namespace {
using JsonText::optString;

std::optional<double> decimalOrNone(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    return JsonTransformUtil::parseDoubleOrNull(*it);
}
}  // namespace

RepaymentAgreementInfo RepaymentAgreementInfo::fromJson(const Json& json) {
    RepaymentAgreementInfo a;
    if (!json.is_object()) return a;
    a.totalPay = decimalOrNone(json, "totalPay");
    const auto reached = json.find("reachAnAgreement");
    // Only a JSON true counts: a missing key, the text "true" or the number 1 reads as false. The
    // type test keeps get<bool>() from throwing.
    a.reachAnAgreement = reached != json.end() && reached->is_boolean() && reached->get<bool>();
    a.instalmentCount = decimalOrNone(json, "instalmentCount");
    a.repaymentMode = optString(json, "repaymentMode");
    return a;
}

CompanySimpleInfo CompanySimpleInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("payee is not an object");
    return {JsonText::requireString(json, "id"), optString(json, "companyName")};
}

QList<CompanySimpleInfo> CompanySimpleInfo::listFromJson(const Json& json) {
    QList<CompanySimpleInfo> out;
    if (!json.is_array()) return out;
    // An item that is neither null nor readable throws out of the loop, so no partial list is
    // returned.
    for (const Json& item : json)
        if (!item.is_null()) out.append(fromJson(item));
    return out;
}

CaseAnnex CaseAnnex::fromUpload(const FileUploadInfo& file, const char* subtype) {
    CaseAnnex a;
    a.fileId = file.id;
    a.fileName = file.fileName;
    a.fileSize = file.fileSize;
    a.fileSuffix = file.fileSuffix;
    a.fileUrl = file.fileUrl;
    // The upload's creation time becomes modifyTime; type is not set here and keeps its default
    // "3".
    a.modifyTime = file.createTime;
    a.subtype = QString::fromLatin1(subtype);
    return a;
}

Json CaseAnnex::toJson() const {
    using JsonText::orNull;
    Json j = Json::object();
    j["caseId"] = nullptr;
    j["createTime"] = nullptr;
    j["fileId"] = JsonText::toStd(fileId);
    j["fileName"] = orNull(fileName);
    // Tests presence, not value: a size of 0 is written as 0.
    j["fileSize"] = fileSize ? Json(*fileSize) : Json(nullptr);
    j["fileSuffix"] = orNull(fileSuffix);
    j["fileUrl"] = orNull(fileUrl);
    j["id"] = nullptr;
    j["modifyTime"] = orNull(modifyTime);
    j["modifyUserId"] = nullptr;
    j["modifyUserName"] = nullptr;
    j["subtype"] = JsonText::toStd(subtype);
    j["type"] = JsonText::toStd(type);
    return j;
}
