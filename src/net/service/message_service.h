#pragma once

#include <QList>

#include "model/entity/message_info.h"
#include "net/api/async.h"

class BaseHttp;

// The notice service: the pages of messages, the unread count and marking all read.
class MessageService {
public:
    // The sibling application whose messages this client shows; not this client's appName.
    static inline const QString kMessageAppName = QStringLiteral("ospreydesk");

    static MessageService& instance();
    explicit MessageService(BaseHttp* client = nullptr);

    // A message of the wrong shape fails the whole page.
    Future<QList<MessageInfo>> getMessages(int pageNumber, int pageSize);
    Future<qint64> getUnReadCount();
    Future<Done> updateReadStatus();

    // The records of one page ("content"); runs on the worker thread.
    static QList<MessageInfo> readPage(const Json& data);
    // The request body of getMessages.
    static Json pageBody(int pageNumber, int pageSize);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
