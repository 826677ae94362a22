/*
 * Converts recent login records between JSON and RecentLoginDevice. Each field is read through
 * anyText, so an unexpected type in one key does not cost the whole record. isThisDevice takes no
 * part in either direction and has to be set again after reading.
 */
#include "model/entity/account_records.h"

#include "model/entity/record_readers.h"

namespace {
// Text, a number written as text, or empty: the list is shown whatever its keys hold.
QString anyText(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return {};
    if (it->is_string()) return JsonText::fromStd(it->get<std::string>());
    // dump() gives the JSON spelling: 42 becomes "42" and true becomes "true". Lists and objects
    // fall through to empty text.
    if (it->is_number() || it->is_boolean()) return JsonText::fromStd(it->dump());
    return {};
}
}  // namespace

RecentLoginDevice RecentLoginDevice::fromJson(const Json& json) {
    RecordReaders::requireObject(json, "login record");
    RecentLoginDevice d;
    d.id = anyText(json, "id");
    d.model = anyText(json, "model");
    d.devicePlatform = anyText(json, "devicePlatform");
    d.brand = anyText(json, "brand");
    d.deviceId = anyText(json, "deviceId");
    d.loginTime = anyText(json, "loginTime");
    return d;
}

Json RecentLoginDevice::toJson() const {
    Json j = Json::object();
    // Values go out as text whatever they were read from: an id of 42 returns as "42", and a
    // missing one as "".
    j["id"] = JsonText::toStd(id);
    j["model"] = JsonText::toStd(model);
    j["devicePlatform"] = JsonText::toStd(devicePlatform);
    j["brand"] = JsonText::toStd(brand);
    j["deviceId"] = JsonText::toStd(deviceId);
    j["loginTime"] = JsonText::toStd(loginTime);
    return j;
}

QList<RecentLoginDevice> RecentLoginDevice::listFromJson(const Json& json) {
    return RecordReaders::readList<RecentLoginDevice>(json);
}
