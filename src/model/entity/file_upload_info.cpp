/*
 * Converts a file record between JSON and FileUploadInfo; apart from the id, a field that is
 * absent stays an empty optional and is written back as null.
 */
#include "model/entity/file_upload_info.h"

#include "net/api/json_transform_util.h"

using JsonText::optString;

FileUploadInfo FileUploadInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("file record is not an object");
    FileUploadInfo f;
    auto id = optString(json, "fileId");
    // Whichever key the id came from, toJson writes it as "fileId".
    if (!id) id = optString(json, "id");
    f.id = id.value_or(QString());
    f.fileName = optString(json, "fileName");
    f.fileSuffix = optString(json, "fileSuffix");
    f.fileUrl = optString(json, "fileUrl");
    // An absent or null size stays unset, which keeps an unknown size apart from a size of 0.
    const auto size = json.find("fileSize");
    if (size != json.end() && !size->is_null()) f.fileSize = JsonTransformUtil::parseInt(*size);
    f.createTime = optString(json, "createTime");
    return f;
}

Json FileUploadInfo::toJson() const {
    using JsonText::orNull;
    Json j = Json::object();
    j["fileId"] = JsonText::toStd(id);
    j["fileName"] = orNull(fileName);
    j["fileSuffix"] = orNull(fileSuffix);
    j["fileUrl"] = orNull(fileUrl);
    j["fileSize"] = fileSize ? Json(*fileSize) : Json(nullptr);
    j["createTime"] = orNull(createTime);
    return j;
}
