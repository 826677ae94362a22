#pragma once

#include "model/entity/message_info.h"
#include "view_model/base/base_refresh_list_model.h"

class MessageService;

// The service notices of the message tab, 40 to a page.
class NoticeListModel : public BaseRefreshListModel<MessageInfo> {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr int kPageSize = 40;

    explicit NoticeListModel(QObject* parent = nullptr) : NoticeListModel(nullptr, parent) {}
    explicit NoticeListModel(MessageService* service, QObject* parent = nullptr);

protected:
    Future<QList<MessageInfo>> loadData(int pageNumber) override;

private:
    MessageService* m_service;
};
