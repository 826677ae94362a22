#include "ui/pages/message/notice_list_model.h"

#include "net/service/message_service.h"

NoticeListModel::NoticeListModel(MessageService* service, QObject* parent)
    : BaseRefreshListModel<MessageInfo>(parent), m_service(service) {}

Future<QList<MessageInfo>> NoticeListModel::loadData(int pageNumber) {
    MessageService& service = m_service ? *m_service : MessageService::instance();
    return service.getMessages(pageNumber, kPageSize);
}
