/*
 * Loads news items one page at a time or singly, and records reads and likes. Both loading calls
 * pass each record through readItem, which adds a sanitized copy of the body. The client's base
 * URL goes along, so that the sanitizer has an address to work from.
 */
#include "net/service/information_service.h"

#include "net/api/base_http.h"
#include "util/html_sanitizer.h"

InformationService& InformationService::instance() {
    static InformationService service;
    return service;
}

InformationService::InformationService(BaseHttp* client) : m_client(client) {}

BaseHttp& InformationService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Json InformationService::pageBody(int pageNumber, int pageSize,
                                  const std::optional<QString>& type) {
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    // The inner pair makes an object with one key: {"type": "1"} for that type, or {"type": null}
    // when none is given.
    body["searchExample"] = Json{{"type", JsonText::orNull(type)}};
    return body;
}

InformationInfo InformationService::readItem(const Json& data, const QUrl& base) {
    InformationInfo info = InformationInfo::fromJson(data);
    // content keeps the HTML as received, and only safeContent has been through the sanitizer.
    // Views should show safeContent.
    info.safeContent = HtmlSanitizer::sanitize(info.content, base);
    return info;
}

Future<QList<InformationInfo>> InformationService::getInformationList(
    int pageNumber, int pageSize, const std::optional<QString>& type) {
    // Taken before the request and captured by value, so the parsing callback does not touch the
    // client or this service when it runs later.
    const QUrl base(client().baseUrl());
    return client().postAs(QStringLiteral("/user-service/informationI/loadInformationByPageDesc"),
                           pageBody(pageNumber, pageSize, type), [base](Json&& data) {
                               // The data is the page's list itself.
                               QList<InformationInfo> out;
                               // An answer that is not an array yields an empty list, the same as
                               // a page without items.
                               if (!data.is_array()) return out;
                               out.reserve(qsizetype(data.size()));
                               for (const Json& item : data) out.append(readItem(item, base));
                               return out;
                           });
}

Future<InformationInfo> InformationService::information(const QString& id) {
    const QUrl base(client().baseUrl());
    return client().getAs(
        ApiPath(QStringLiteral("/user-service/informationI/getInformationById/%1"), {id}), {},
        [base](Json&& data) { return readItem(data, base); });
}

// The path always ends in "true"; only the id varies.
Future<Done> InformationService::readInformation(const QString& id) {
    return client()
        .get(ApiPath(QStringLiteral("/user-service/informationI/updateReadeNum/%1/true"), {id}))
        .map([](const Json&) { return Done{}; });
}

Future<Done> InformationService::praiseInformation(bool like, const QString& id) {
    return client()
        .get(ApiPath(QStringLiteral("/user-service/informationI/updateLikes/%1/%2"),
                     {id, like ? QStringLiteral("true") : QStringLiteral("false")}))
        .map([](const Json&) { return Done{}; });
}
