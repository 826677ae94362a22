/*
 * Reads a list call's paging fields out of its JSON body, refusing values outside their range, and
 * wraps a page of rows with the total count. Page 3 at size 20 gives an offset of 40.
 */
#include "http/paging.h"

namespace {
constexpr int kMaxPageSize = 200;
}

PageQuery readPageQuery(const Call& call, int defaultPageSize) {
    const Json& b = call.jsonBody();
    PageQuery q;
    q.pageNumber = body::optInt(b, "pageNumber", 1);
    q.pageSize = body::optInt(b, "pageSize", defaultPageSize);
    if (q.pageNumber < 1) refuseParam(QStringLiteral("pageNumber从1开始"));
    if (q.pageSize < 1 || q.pageSize > kMaxPageSize)
        refuseParam(QStringLiteral("pageSize应在1到%1之间").arg(kMaxPageSize));
    if (auto it = b.find("searchExample"); it != b.end() && !it->is_null()) {
        if (!it->is_object()) refuseParam(QStringLiteral("searchExample必须为对象"));
        // Points into the tree the Call keeps, so later jsonBody calls on the same Call do not
        // invalidate it.
        q.searchExample = &*it;
    }
    return q;
}

QString PageQuery::filter(const char* key) const {
    if (!searchExample) return {};
    const QString text = body::optText(*searchExample, key);
    if (charCount(text) > kMaxFilterChars)
        refuseParam(
            QStringLiteral("%1不能超过%2个字符").arg(QString::fromUtf8(key)).arg(kMaxFilterChars));
    return text;
}

Json pageResult(Json content, qint64 totalElements) {
    Json j;
    j["content"] = std::move(content);
    j["totalElements"] = totalElements;
    return j;
}
