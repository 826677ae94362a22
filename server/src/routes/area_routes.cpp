/*
 * Serves the area table as nested JSON for location pickers, down to counties or only to cities.
 * Both handlers call tree(), which reads the rows in one query, groups them by parent and lets
 * node() build the branches from the roots down.
 */
#include "core/database.h"
#include "routes/route_families.h"

#include <QHash>

namespace {

const QString kBase = QStringLiteral("/api/user-service/area");

// Levels of the area table: 0 the country, 1 provinces, 2 cities, 3 counties.
constexpr int kCities = 2;
constexpr int kCounties = 3;

// Calls itself for the children, so the depth follows the levels that were loaded. An area without
// children gets an empty array in "nodes", not null.
Json node(const Row& area, const QHash<QString, QList<Row>>& children) {
    const QString id = area.value(QStringLiteral("id")).toString();
    Json nodes = Json::array();
    for (const Row& child : children.value(id)) nodes.push_back(node(child, children));
    Json j;
    j["id"] = utf8(id);
    j["text"] = text(area.value(QStringLiteral("name")));
    j["nodes"] = std::move(nodes);
    j["isSelect"] = false;
    return j;
}

// The whole tree down to `deepest`, under the country node the pickers skip.
Json tree(Database& db, int deepest) {
    QHash<QString, QList<Row>> children;
    QList<Row> roots;
    // Siblings are appended in query order, so sorting here is what orders the "nodes" arrays.
    for (const Row& area : db.all(QStringLiteral("SELECT id, parent_id, name FROM areas WHERE "
                                                 "level <= ? ORDER BY level, sort"),
                                  {deepest})) {
        const QVariant parent = area.value(QStringLiteral("parent_id"));
        if (parent.isNull())
            roots << area;
        else
            children[parent.toString()] << area;
    }
    Json list = Json::array();
    for (const Row& root : roots) list.push_back(node(root, children));
    return list;
}

Reply areaTree(Call& call) {
    return Reply::ok(tree(*call.ctx.db, kCounties));
}

// Provinces and cities: what a bank branch needs.
Reply simpleAreaTree(Call& call) {
    return Reply::ok(tree(*call.ctx.db, kCities));
}

}  // namespace

void registerAreaRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getAreaTree"), areaTree);
    r.user(Method::Get, kBase + QStringLiteral("/getSimpleAreaTree"), simpleAreaTree);
}
