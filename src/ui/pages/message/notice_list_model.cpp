/*
 * Loads the notices page by page and keeps the unread flag in step: open() marks everything read
 * before asking for page 1, and later page 1 loads mark again only while new messages are flagged.
 */
#include "ui/pages/message/notice_list_model.h"

#include <utility>

#include "net/service/message_service.h"
#include "view_model/jpush_model.h"

NoticeListModel::NoticeListModel(MessageService* service, JPushModel* unread, QObject* parent)
    : BaseRefreshListModelBase(parent) {
    provide(service);
    provide(unread);
}

JPushModel& NoticeListModel::unread() const {
    return service<JPushModel>();
}

void NoticeListModel::open() {
    unread().updateReadStatus();
    m_markedOnOpen = true;
    initData();
}

void NoticeListModel::tabShown() {
    if (unread().hasNewMessage() && !isBusy()) refresh(false);
}

Future<Page<MessageInfo>> NoticeListModel::loadData(int pageNumber) {
    // Reading the flag also clears it, so the load after open() does not mark twice and the next
    // one can mark again.
    const bool justMarked = std::exchange(m_markedOnOpen, false);
    if (pageNumber == 1 && !justMarked && unread().hasNewMessage()) unread().updateReadStatus();
    return decltype(m_rows)::rowsOnly(service<MessageService>().getMessages(pageNumber, kPageSize));
}
