#include "ui/pages/message/notice_list_model.h"

#include <utility>

#include "net/service/message_service.h"
#include "view_model/jpush_model.h"

NoticeListModel::NoticeListModel(MessageService* service, JPushModel* unread, QObject* parent)
    : BaseRefreshListModel<MessageInfo>(parent), m_service(service), m_unread(unread) {}

JPushModel& NoticeListModel::unread() const {
    return m_unread ? *m_unread : JPushModel::instance();
}

void NoticeListModel::open() {
    unread().updateReadStatus();
    m_markedOnOpen = true;
    initData();
}

void NoticeListModel::tabShown() {
    if (unread().hasNewMessage() && !isBusy()) refresh(false);
}

Future<QList<MessageInfo>> NoticeListModel::loadData(int pageNumber) {
    const bool justMarked = std::exchange(m_markedOnOpen, false);
    if (pageNumber == 1 && !justMarked && unread().hasNewMessage()) unread().updateReadStatus();
    MessageService& service = m_service ? *m_service : MessageService::instance();
    return service.getMessages(pageNumber, kPageSize);
}
