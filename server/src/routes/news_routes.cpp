#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/route_families.h"

// News ("0") and announcements ("1") the platform publishes, with each reader's read and like.
namespace {

const QString kBase = QStringLiteral("/api/user-service/informationI");
const QString kNoItem = QStringLiteral("资讯不存在");

const QString& itemSelect() {
    // Counts are the earlier readers plus this platform's own, one row per reader.
    static const QString sql = QStringLiteral(
        "SELECT n.id, n.type, n.title, n.content, n.create_time, f.public_id AS cover, "
        "n.earlier_reads + (SELECT COUNT(*) FROM news_reads r WHERE r.news_id = n.id) AS reads, "
        "n.earlier_likes + (SELECT COUNT(*) FROM news_likes l WHERE l.news_id = n.id) AS likes, "
        "EXISTS (SELECT 1 FROM news_reads r WHERE r.news_id = n.id AND r.user_id = ?) AS is_read, "
        "EXISTS (SELECT 1 FROM news_likes l WHERE l.news_id = n.id AND l.user_id = ?) AS is_like "
        "FROM news_items n LEFT JOIN files f ON f.id = n.cover_file_id ");
    return sql;
}

// InformationInfo. The cover is a file id, which the client's picture views resolve through the
// file routes (where news pictures are open to every signed-in user).
Json item(const Row& r) {
    Json j;
    j["id"] = text(r.value(QStringLiteral("id")));
    j["type"] = text(r.value(QStringLiteral("type")));
    j["title"] = text(r.value(QStringLiteral("title")));
    j["content"] = text(r.value(QStringLiteral("content")));
    j["readeNum"] = r.value(QStringLiteral("reads")).toLongLong();
    j["likes"] = r.value(QStringLiteral("likes")).toLongLong();
    j["imgUrl"] = textOrNull(r.value(QStringLiteral("cover")));
    j["isLike"] = r.value(QStringLiteral("is_like")).toBool();
    j["isRead"] = r.value(QStringLiteral("is_read")).toBool();
    j["createTime"] = records::dateTimeOrNull(r.value(QStringLiteral("create_time")));
    return j;
}

// The list is the page itself, newest first: the client pages by the page's size alone.
Reply listPage(Call& call) {
    const PageQuery q = readPageQuery(call);
    const QString type = q.filter("type");
    if (!type.isEmpty() && type != QLatin1String("0") && type != QLatin1String("1"))
        refuseParam(QStringLiteral("type取值无效"));
    const qint64 me = call.me().id;
    const auto rows = call.ctx.db->all(
        itemSelect() + QStringLiteral("WHERE (? = '' OR n.type = ?) "
                                      "ORDER BY n.create_time DESC, n.id DESC LIMIT ? OFFSET ?"),
        {me, me, type.isNull() ? QStringLiteral("") : type,
         type.isNull() ? QStringLiteral("") : type, q.pageSize, q.offset()});
    Json list = Json::array();
    for (const Row& r : rows) list.push_back(item(r));
    return Reply::ok(list);
}

qint64 itemIdArg(const Call& call) {
    const auto id = strictId(call.args.value(0));
    if (!id) refuseParam(QStringLiteral("id格式不正确"));
    return *id;
}

Row requireItem(const Call& call, qint64 id) {
    const qint64 me = call.me().id;
    const auto row =
        call.ctx.db->one(itemSelect() + QStringLiteral("WHERE n.id = ?"), {me, me, id});
    if (!row) throw Refusal{kNoItem};
    return *row;
}

// The last path segment: "true" or "false".
bool flagArg(const Call& call) {
    const QString flag = call.args.value(1);
    if (flag == QLatin1String("true")) return true;
    if (flag != QLatin1String("false")) refuseParam(QStringLiteral("标记只能为true或false"));
    return false;
}

Reply detail(Call& call) {
    return Reply::ok(item(requireItem(call, itemIdArg(call))));
}

// A read cannot be taken back: "false" changes nothing.
Reply markRead(Call& call) {
    const qint64 id = itemIdArg(call);
    const bool read = flagArg(call);
    requireItem(call, id);
    if (read)
        call.ctx.db->exec(QStringLiteral("INSERT OR IGNORE INTO news_reads (news_id, user_id, "
                                         "read_time) VALUES (?, ?, ?)"),
                          {id, call.me().id, call.ctx.clock->nowMs()});
    return Reply::ok();
}

// Sets the caller's like to what was sent, so a repeated request changes nothing.
Reply setLike(Call& call) {
    const qint64 id = itemIdArg(call);
    const bool like = flagArg(call);
    requireItem(call, id);
    if (like)
        call.ctx.db->exec(QStringLiteral("INSERT OR IGNORE INTO news_likes (news_id, user_id, "
                                         "like_time) VALUES (?, ?, ?)"),
                          {id, call.me().id, call.ctx.clock->nowMs()});
    else
        call.ctx.db->exec(
            QStringLiteral("DELETE FROM news_likes WHERE news_id = ? AND user_id = ?"),
            {id, call.me().id});
    return Reply::ok();
}

}  // namespace

void registerNewsRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/loadInformationByPageDesc"), listPage);
    r.user(Method::Get, kBase + QStringLiteral("/getInformationById/{id}"), detail);
    r.user(Method::Get, kBase + QStringLiteral("/updateReadeNum/{id}/{flag}"), markRead);
    r.user(Method::Get, kBase + QStringLiteral("/updateLikes/{id}/{flag}"), setLike);
}
