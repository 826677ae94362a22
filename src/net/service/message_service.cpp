/*
 * Fetches pages of messages and the unread count, and marks messages as read. pageBody builds the
 * page request and readPage turns its reply into entities, so both can be used without a network
 * call. The service keeps no messages or count of its own.
 */
#include "net/service/message_service.h"

#include "net/api/base_http.h"
#include "net/api/json_transform_util.h"

MessageService& MessageService::instance() {
    static MessageService service;
    return service;
}

MessageService::MessageService(BaseHttp* client) : m_client(client) {}

BaseHttp& MessageService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Json MessageService::pageBody(int pageNumber, int pageSize) {
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    // The single key and value pair in nested braces becomes a JSON object, not an array.
    body["searchExample"] = Json{{"appName", JsonText::toStd(kMessageAppName)}};
    return body;
}

// A reply without a "content" array counts as an empty page, not an error: {"content": null} gives
// an empty list, while {"content": [a, b]} gives two messages in that order.
QList<MessageInfo> MessageService::readPage(const Json& data) {
    QList<MessageInfo> out;
    if (!data.is_object()) return out;
    const auto rows = data.find("content");
    if (rows == data.end() || !rows->is_array()) return out;
    out.reserve(qsizetype(rows->size()));
    for (const Json& item : *rows) out.append(MessageInfo::fromJson(item));
    return out;
}

Future<QList<MessageInfo>> MessageService::getMessages(int pageNumber, int pageSize) {
    // Read on the worker: a page of records reaches the interface thread ready to show.
    return client().postAs(QStringLiteral("/msg-service/msgRecord/findPage"),
                           pageBody(pageNumber, pageSize),
                           [](Json&& data) { return readPage(data); });
}

// The reply's data is itself the number, not an object that holds it.
Future<qint64> MessageService::getUnReadCount() {
    return client()
        .get(QStringLiteral("/msg-service/msgRecord/getUnReadCount"))
        .map([](const Json& data) { return JsonTransformUtil::parseInt(data); });
}

// Takes no message id, and a count fetched earlier is not updated; call getUnReadCount again
// afterwards.
Future<Done> MessageService::updateReadStatus() {
    return client().get(QStringLiteral("/msg-service/msgRecord/readAll")).map([](const Json&) {
        return Done{};
    });
}
