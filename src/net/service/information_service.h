#pragma once

#include <QList>
#include <QUrl>

#include "model/entity/information_info.h"
#include "net/api/async.h"

class BaseHttp;

// News and announcements. Records are read, and their bodies made safe to show, on the worker.
class InformationService {
public:
    static InformationService& instance();
    explicit InformationService(BaseHttp* client = nullptr);

    // type: "1" for announcements, none for every item.
    Future<QList<InformationInfo>> getInformationList(int pageNumber, int pageSize,
                                                      const std::optional<QString>& type);
    Future<InformationInfo> information(const QString& id);
    Future<Done> readInformation(const QString& id);
    Future<Done> praiseInformation(bool like, const QString& id);

    static Json pageBody(int pageNumber, int pageSize, const std::optional<QString>& type);
    // One record with safeContent filled; base is where the body's addresses lead.
    static InformationInfo readItem(const Json& data, const QUrl& base);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
