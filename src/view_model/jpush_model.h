#pragma once

#include <QTimer>
#include <chrono>

#include "view_model/base/base_model.h"
#include "view_model/base/session_request_slot.h"

class QQmlEngine;
class QJSEngine;
class MessageService;

// Whether something is unread: the red dot of the "消息" tab. Refreshed from the server
// when the root frame starts and on every socket command.
class JPushModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasNewMessage READ hasNewMessage NOTIFY changed)
public:
    static constexpr std::chrono::milliseconds kClearDelay{500};

    // No default constructor: QML 6.4 would build a second instance with it instead of create().
    explicit JPushModel(MessageService* service, QObject* parent = nullptr);
    static JPushModel& instance();
    static JPushModel* create(QQmlEngine*, QJSEngine*);

    bool hasNewMessage() const { return m_hasNewMessage; }

    Q_INVOKABLE void initJPush() { getUnReadMessageCount(); }
    // Drops the answer of a request still running; a failure leaves the flag as it was.
    Q_INVOKABLE void getUnReadMessageCount();
    // Marks everything read; the dot goes kClearDelay after the answer, even a failed one.
    Q_INVOKABLE void updateReadStatus();
    // At sign-out.
    Q_INVOKABLE void clearMsgNum();
    // A service notice came over the socket: the unread flag is fetched again and whoever
    // shows what notices change (an administrator's pending requests) hears noticeArrived.
    void noticeReceived();

    // Tests shorten the wait before the dot goes.
    void setClearDelay(std::chrono::milliseconds delay) { m_clearTimer.setInterval(delay); }

signals:
    void noticeArrived();

private:
    MessageService& service() const;
    void setHasNewMessage(bool value);

    MessageService* m_service;
    bool m_hasNewMessage = false;
    QTimer m_clearTimer;
    // The unread-count request whose answer still counts.
    SessionRequestSlot m_count{this};
    SessionRequestSlot m_markRead{this};
};
