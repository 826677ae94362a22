/*
 * Converts trees of areas between JSON, AddressInfo and the variant lists that QML uses. Reading
 * goes through read, which calls itself for the sub-areas and counts the depth; an error anywhere
 * abandons the whole tree. isExpanded is not written to JSON, so a round trip closes every row.
 */
#include "model/entity/address_info.h"

#include <QVariant>

// Inside the initialisers the names in parentheses are the parameters, not the members they hide,
// so each move takes from the argument.
AddressInfo::AddressInfo(QString id, QString text, QList<AddressInfo> nodes)
    : id(std::move(id)), text(std::move(text)), nodes(std::move(nodes)), isSelect(true) {}

AddressInfo AddressInfo::fromJson(const Json& json) {
    return read(json, 1);
}

AddressInfo AddressInfo::read(const Json& json, int depth) {
    // The root is level 1, so an area at level 12 is still read and its child at level 13 throws.
    // Checking first bounds the recursion before any deeper work.
    if (depth > kMaxDepth) throw JsonReadError("area tree nested too deep");
    if (!json.is_object()) throw JsonReadError("area is not an object");
    AddressInfo a;
    a.id = JsonText::requireString(json, "id");
    a.text = JsonText::optString(json, "text").value_or(QString());
    const auto nodes = json.find("nodes");
    if (nodes != json.end() && !nodes->is_null()) {
        if (!nodes->is_array())
            throw JsonReadError(std::string("type '") + nodes->type_name() +
                                "' is not a subtype of type 'List<dynamic>?' for key 'nodes'");
        a.nodes.reserve(qsizetype(nodes->size()));
        for (const Json& node : *nodes) a.nodes.append(read(node, depth + 1));
    }
    a.isSelect = JsonText::flag(json, "isSelect");
    return a;
}

QList<AddressInfo> AddressInfo::listFromJson(const Json& json) {
    QList<AddressInfo> list;
    if (json.is_null()) return list;
    if (!json.is_array()) throw JsonReadError("expected a list of areas");
    list.reserve(qsizetype(json.size()));
    // Each entry starts its own count at level 1; the list around them is not a level.
    for (const Json& item : json) list.append(fromJson(item));
    return list;
}

Json AddressInfo::toJson() const {
    Json j = Json::object();
    j["id"] = JsonText::toStd(id);
    j["text"] = JsonText::toStd(text);
    Json list = Json::array();
    // An area without sub-areas gets an empty list, even if "nodes" was null or missing when it
    // was read.
    for (const AddressInfo& node : nodes) list.push_back(node.toJson());
    j["nodes"] = std::move(list);
    j["isSelect"] = isSelect;
    return j;
}

QVariantList AddressInfo::toVariantList(const QList<AddressInfo>& list) {
    QVariantList out;
    out.reserve(list.size());
    // The variant holds its own copy of the area, so changing that copy leaves the source list as
    // it was.
    for (const AddressInfo& a : list) out.append(QVariant::fromValue(a));
    return out;
}

QList<AddressInfo> AddressInfo::fromVariantList(const QVariantList& list) {
    QList<AddressInfo> out;
    out.reserve(list.size());
    // Skipped entries leave no gap, so positions in the result may differ from those in the input.
    for (const QVariant& v : list)
        if (v.canConvert<AddressInfo>()) out.append(v.value<AddressInfo>());
    return out;
}
