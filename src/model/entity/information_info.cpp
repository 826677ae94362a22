/*
 * Reads a news item from JSON, writes it back and derives the texts and the cover preview that QML
 * shows. The id is required, while absent texts become empty and absent counts 0. fromJson leaves
 * safeContent empty, so its caller has to fill it before the content is shown.
 */
#include "model/entity/information_info.h"

#include "net/api/json_transform_util.h"
#include "util/date_util.h"

namespace {

// An absent count is 0; a value that is present, null included, is left to parseInt.
qint64 readCount(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? 0 : JsonTransformUtil::parseInt(*it);
}

}  // namespace

InformationInfo InformationInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("information is not an object");
    InformationInfo i;
    i.id = JsonText::requireString(json, "id");
    i.type = JsonText::optString(json, "type").value_or(QString());
    i.title = JsonText::optString(json, "title").value_or(QString());
    i.content = JsonText::optString(json, "content").value_or(QString());
    i.readeNum = readCount(json, "readeNum");
    i.likes = readCount(json, "likes");
    i.imgUrl = JsonText::optString(json, "imgUrl");
    i.isLike = JsonText::flag(json, "isLike");
    i.isRead = JsonText::flag(json, "isRead");
    i.createTime = JsonText::optString(json, "createTime").value_or(QString());
    return i;
}

Json InformationInfo::toJson() const {
    Json j = Json::object();
    j["id"] = JsonText::toStd(id);
    j["type"] = JsonText::toStd(type);
    j["title"] = JsonText::toStd(title);
    j["content"] = JsonText::toStd(content);
    j["readeNum"] = readeNum;
    j["likes"] = likes;
    j["imgUrl"] = JsonText::orNull(imgUrl);
    j["isLike"] = isLike;
    j["isRead"] = isRead;
    j["createTime"] = JsonText::toStd(createTime);
    return j;
}

// Both layouts share this line and differ in the gap alone: listLine passes 4, detailLine 3.
QString InformationInfo::line(int spaces) const {
    const QString gap(spaces, u' ');
    return DateUtil::formatDateStr(createTime, QStringLiteral("yyyy-MM-dd")) + gap +
           QString::number(readeNum) + QStringLiteral("阅读") + gap + QString::number(likes) +
           u'赞';
}

QVariantMap InformationInfo::coverPreview() const {
    // imageAddress turns an absent address into an empty one, so this one test covers both cases.
    if (imageAddress().isEmpty()) return {};
    // The previewer picks its view by suffix; a cover is a picture whatever it is called.
    return {{QStringLiteral("urls"), QStringList{imageAddress()}},
            {QStringLiteral("initialPage"), 0},
            {QStringLiteral("fileSuffixes"), QStringList{QStringLiteral("jpg")}}};
}
