/*
 * Reads the answer of the version check key by key. typed finds a value and checks its type, and
 * fromJson converts it; an absent or null key keeps the member's default, while the first wrong
 * type throws and no partial result is returned.
 */
#include "model/entity/app_remote_version_info.h"

namespace {
// Absent or null gives nothing; another type than the expected one fails the check.
const Json* typed(const Json& json, const char* key, bool (Json::*is)() const noexcept,
                  const char* typeName) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return nullptr;
    if (!((*it).*is)())
        throw JsonReadError(std::string("type '") + it->type_name() +
                            "' is not a subtype of type '" + typeName + "?' for key '" + key + "'");
    // The pointer refers into the caller's JSON and is valid only as long as that lives unchanged.
    return &*it;
}
}  // namespace

AppRemoteVersionInfo AppRemoteVersionInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("the version check answered no object");
    AppRemoteVersionInfo info;
    if (const Json* v = typed(json, "path", &Json::is_string, "String"))
        info.path = JsonText::fromStd(v->get<std::string>());
    if (const Json* v = typed(json, "hasUpdate", &Json::is_boolean, "bool"))
        info.hasUpdate = v->get<bool>();
    // Called for the check alone, as the value is not kept: a fileSize of "12" in quotes still
    // rejects the answer. The same holds for "version" below.
    typed(json, "fileSize", &Json::is_number, "num");
    if (const Json* v = typed(json, "content", &Json::is_string, "String"))
        info.content = JsonText::fromStd(v->get<std::string>());
    typed(json, "version", &Json::is_string, "String");
    if (const Json* v = typed(json, "isForce", &Json::is_boolean, "bool"))
        info.isForce = v->get<bool>();
    return info;
}
