#pragma once

#include "model/entity/message_info.h"
#include "view_model/base/base_refresh_list_model.h"

class JPushModel;
class MessageService;

// The service notices of the message tab, 40 to a page. Whenever page 1 is loaded again
// while new notices are flagged (a pull, a retry, the tab shown again), everything is marked
// read, so the dot never outlives a look at the list.
class NoticeListModel : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr int kPageSize = 40;

    explicit NoticeListModel(QObject* parent = nullptr)
        : NoticeListModel(nullptr, nullptr, parent) {}
    NoticeListModel(MessageService* service, JPushModel* unread, QObject* parent = nullptr);

    // The tab is shown the first time: everything is marked read, then page 1 loads.
    Q_INVOKABLE void open();
    // The tab is shown again: new notices since the last look are loaded (and marked read).
    Q_INVOKABLE void tabShown();
    RecordListModel<MessageInfo>* rows() const { return m_rows.rows(); }
    MessageInfo itemAt(int row) const { return m_rows.at(row); }

private:
    Future<Page<MessageInfo>> loadData(int pageNumber);
    JPushModel& unread() const;
    bool m_markedOnOpen = false;
    PagedRows<MessageInfo> m_rows{this, [this](int page) { return loadData(page); }};
};
