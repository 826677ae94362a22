#include "net/service/message_service.h"

#include "net/api/base_http.h"
#include "net/api/json_transform_util.h"

MessageService& MessageService::instance() {
    static MessageService service;
    return service;
}

MessageService::MessageService(BaseHttp* client) : m_client(client) {}

BaseHttp& MessageService::client() const { return m_client ? *m_client : ApiClient::instance(); }

Json MessageService::pageBody(int pageNumber, int pageSize) {
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    body["searchExample"] = Json{{"appName", JsonText::toStd(kMessageAppName)}};
    return body;
}

Future<QList<MessageInfo>> MessageService::getMessages(int pageNumber, int pageSize) {
    return client()
        .post(QStringLiteral("/msg-service/msgRecord/findPage"), pageBody(pageNumber, pageSize))
        .map([](const Json& data) {
            QList<MessageInfo> out;
            for (const Json& item : JsonTransformUtil::transformListFromContent(data))
                out.append(MessageInfo::fromJson(item));
            return out;
        });
}

Future<qint64> MessageService::getUnReadCount() {
    return client()
        .get(QStringLiteral("/msg-service/msgRecord/getUnReadCount"))
        .map([](const Json& data) { return JsonTransformUtil::parseInt(data); });
}

Future<Done> MessageService::updateReadStatus() {
    return client()
        .get(QStringLiteral("/msg-service/msgRecord/readAll"))
        .map([](const Json&) { return Done{}; });
}
