#include "core/database.h"
#include "core/records.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/certification");

// No record yet answers null, which the client reads as "not certified".
Reply byEmployee(Call& call) {
    auto& db = *call.ctx.db;
    const auto cert =
        db.one(QStringLiteral("SELECT * FROM certifications WHERE user_id = ?"), {call.me().id});
    if (!cert) return Reply::ok(nullptr);
    const auto user = records::userById(db, call.me().id);
    return Reply::ok(records::certification(*cert, records::userInfo(db, *user)));
}

}  // namespace

void registerCertificationRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getByEmployee"), byEmployee);
}
