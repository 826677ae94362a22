#include "view_model/jpush_model.h"

#include <QQmlEngine>

#include "net/service/message_service.h"
#include "util/log.h"

JPushModel::JPushModel(MessageService* service, QObject* parent)
    : BaseModel(parent), m_service(service) {
    m_clearTimer.setSingleShot(true);
    m_clearTimer.setInterval(kClearDelay);
    connect(&m_clearTimer, &QTimer::timeout, this, [this] { setHasNewMessage(false); });
}

JPushModel& JPushModel::instance() {
    static JPushModel* model = new JPushModel(nullptr);
    return *model;
}

JPushModel* JPushModel::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

MessageService& JPushModel::service() const {
    return m_service ? *m_service : MessageService::instance();
}

void JPushModel::setHasNewMessage(bool value) {
    m_hasNewMessage = value;
    notifyListeners();
}

void JPushModel::noticeReceived() {
    emit noticeArrived();
    getUnReadMessageCount();
}

void JPushModel::getUnReadMessageCount() {
    m_count.start<qint64>(
        service().getUnReadCount(), [this](qint64 count) { setHasNewMessage(count > 0); },
        [](const AppError& error) {
            qCDebug(lcModel).noquote() << "unread count failed:" << error.toString();
        });
}

void JPushModel::updateReadStatus() {
    m_markRead.start<Done>(
        service().updateReadStatus(), [this](const Done&) { m_clearTimer.start(); },
        [this](const AppError& error) {
            qCDebug(lcModel).noquote() << "marking messages read failed:" << error.toString();
            m_clearTimer.start();
        });
}

void JPushModel::clearMsgNum() {
    // A count asked for before sign-out must not bring the dot back.
    m_count.clear();
    m_markRead.clear();
    m_clearTimer.stop();
    setHasNewMessage(false);
}
