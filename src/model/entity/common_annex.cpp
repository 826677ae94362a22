/*
 * Reads an attachment from JSON, writes it back, and converts it to the general upload record. One
 * table pairs each attachment type with its code and serves lookups both ways. The code itself is
 * not kept: reading turns it into an AnnexType and writing turns that back, so a code outside the
 * table is written out as null.
 */
#include "model/entity/common_annex.h"

#include <cmath>

namespace {
struct AnnexCode {
    AnnexType type;
    const char* code;
};
// Each type and each code must appear once, since both lookups stop at the first match. A type
// without a row would be written with an empty code.
constexpr AnnexCode kAnnexCodes[] = {
    {AnnexType::businessLicense, "1111"},     {AnnexType::corporateIdCardFront, "1211"},
    {AnnexType::corporateIdCardBack, "1221"}, {AnnexType::adminIdCardFront, "1212"},
    {AnnexType::adminIdCardBack, "1222"},
};

// Text is parsed (none when it does not parse), a number is truncated.
std::optional<qint64> readSize(const Json& json) {
    const auto it = json.find("fileSize");
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_unsigned()) return qint64(it->get<quint64>());
    if (it->is_number_float()) {
        // NaN fails both comparisons below, so the negated test turns it away together with the
        // infinities. A size of 2048.9 passes and becomes 2048.
        const double d = it->get<double>();
        // Outside 64 bits the conversion is undefined: such a size is no size.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
        return qint64(std::trunc(d));
    }
    if (it->is_string()) {
        bool ok = false;
        // " 2048 " gives 2048; "20.5" or "2 MB" does not parse and ends as none rather than an
        // error.
        const qint64 n = JsonText::fromStd(it->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}
}  // namespace

QString getAnnexTypeCode(AnnexType type) {
    for (const auto& c : kAnnexCodes)
        if (c.type == type) return QString::fromLatin1(c.code);
    return {};
}

std::optional<AnnexType> getAnnexType(const QString& code) {
    for (const auto& c : kAnnexCodes)
        if (code == QLatin1String(c.code)) return c.type;
    return std::nullopt;
}

CommonAnnex CommonAnnex::fromJson(const Json& json) {
    using JsonText::optString;
    if (!json.is_object()) throw JsonReadError("attachment is not an object");
    CommonAnnex a;
    a.caseId = optString(json, "caseId");
    a.createTime = optString(json, "createTime");
    a.fileId = optString(json, "fileId");
    a.fileName = optString(json, "fileName");
    a.fileSize = readSize(json);
    a.fileSuffix = optString(json, "fileSuffix");
    a.fileUrl = optString(json, "fileUrl");
    a.id = optString(json, "id");
    if (const auto code = optString(json, "typeCode")) a.annexType = getAnnexType(*code);
    a.modifyTime = optString(json, "modifyTime");
    a.modifyUserId = optString(json, "modifyUserId");
    a.modifyUserName = optString(json, "modifyUserName");
    return a;
}

Json CommonAnnex::toJson() const {
    using JsonText::orNull;
    Json j = Json::object();
    j["caseId"] = orNull(caseId);
    j["createTime"] = orNull(createTime);
    j["fileId"] = orNull(fileId);
    j["fileName"] = orNull(fileName);
    // Goes out as a number even if it arrived as text: "2048" is written as 2048.
    j["fileSize"] = fileSize ? Json(*fileSize) : Json(nullptr);
    j["fileSuffix"] = orNull(fileSuffix);
    j["fileUrl"] = orNull(fileUrl);
    j["id"] = orNull(id);
    j["typeCode"] = annexType ? Json(JsonText::toStd(getAnnexTypeCode(*annexType))) : Json(nullptr);
    j["modifyTime"] = orNull(modifyTime);
    j["modifyUserId"] = orNull(modifyUserId);
    j["modifyUserName"] = orNull(modifyUserName);
    return j;
}

FileUploadInfo CommonAnnex::toFileUploadInfo() const {
    FileUploadInfo f;
    // The upload record is identified by the file's id, not by the attachment's own id, which is
    // dropped here along with the case, the type and the modification details.
    f.id = fileId.value_or(QString());
    f.fileName = fileName;
    f.fileSuffix = fileSuffix;
    f.fileUrl = fileUrl;
    f.fileSize = fileSize;
    f.createTime = createTime;
    return f;
}
