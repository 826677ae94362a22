/*
 * Answers whether a newer build exists for a given platform and project type. The handler checks
 * the query parameters first, then reads the row with the highest version_code from app_versions
 * and compares it with the caller's number. Both outcomes reply with the same six keys, so a
 * client can read them without testing for presence.
 */
#include "core/database.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/version-service/version");

// Newest published build for the platform; an update is forced when any build newer than the
// caller's was marked forced.
Reply checkVersion(Call& call) {
    bool ok = false;
    const qint64 versionCode = call.requireQuery(QStringLiteral("versionCode")).toLongLong(&ok);
    if (!ok) refuseParam(QStringLiteral("versionCode必须为整数"));
    const QString optSystem = call.requireQuery(QStringLiteral("optSystem"));
    if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("4")}
             .contains(optSystem))
        refuseParam(QStringLiteral("optSystem取值无效"));
    const QString projectType = call.query(QStringLiteral("projectType")).isEmpty()
                                    ? QStringLiteral("3")
                                    : call.query(QStringLiteral("projectType"));

    auto& db = *call.ctx.db;
    const auto latest = db.one(QStringLiteral("SELECT * FROM app_versions WHERE opt_system = ? "
                                              "AND project_type = ? ORDER BY version_code DESC "
                                              "LIMIT 1"),
                               {optSystem, projectType});
    Json data;
    // An equal build counts as no update: with 12 as the newest, a caller on 12 or 13 stops here
    // and a caller on 11 goes on.
    if (!latest || latest->value(QStringLiteral("version_code")).toLongLong() <= versionCode) {
        data["path"] = "";
        data["hasUpdate"] = false;
        data["fileSize"] = 0;
        data["content"] = "";
        data["version"] = "";
        data["isForce"] = false;
        return Reply::ok(data);
    }
    // The newest row's own flag is not enough. A caller on 10 gets isForce true when 11 was forced
    // and 12 was not, although the build offered is 12.
    const bool forced =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM app_versions WHERE opt_system = ? AND "
                                 "project_type = ? AND version_code > ? AND is_force = 1"),
                  {optSystem, projectType, versionCode})
            .toInt() > 0;
    QString path = latest->value(QStringLiteral("path")).toString();
    // A stored path with a leading slash is completed with this server's origin; other values go
    // out as they are stored.
    if (path.startsWith(u'/')) path.prepend(call.ctx.origin);
    data["path"] = utf8(path);
    data["hasUpdate"] = true;
    data["fileSize"] = latest->value(QStringLiteral("file_size")).toLongLong();
    data["content"] = utf8(latest->value(QStringLiteral("content")).toString());
    data["version"] = utf8(latest->value(QStringLiteral("version_name")).toString());
    data["isForce"] = forced;
    return Reply::ok(data);
}

}  // namespace

void registerVersionRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/checkVersion"), checkVersion);
}
