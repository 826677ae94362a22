/*
 * Turns refusals from the session and commands from the socket into a single sign-out, directly or
 * by way of an alert. start() wires both sources: a refusal with text or the offline command
 * raises the alert, a refusal without text goes straight to logout(). While the alert is up
 * logout() returns early, so alertClosed() has to lower m_alertShowing before it calls it. Tab
 * changes of the attached model switch the watermark on and off.
 */
#include "session_controller.h"

#include "manager/app_router.h"
#include "manager/session.h"
#include "net/socket/k_socket.h"
#include "ui/pages/root/tab_model.h"
#include "ui/widgets/watermark/watermark_overlay.h"
#include "util/log.h"
#include "view_model/company_select_model.h"
#include "view_model/jpush_model.h"
#include "view_model/user_model.h"

SessionController::SessionController(QObject* parent) : QObject(parent) {
    connect(&KSocket::instance(), &KSocket::connectedChanged, this,
            &SessionController::socketConnectedChanged);
}

bool SessionController::socketConnected() const {
    return KSocket::instance().isConnected();
}

// The shared socket is deactivated only if start() opened it, so a controller started with
// connectSocket false leaves it alone.
SessionController::~SessionController() {
    if (m_socketStarted) KSocket::instance().deactivate();
    WatermarkUtil::removeWatermark();
}

void SessionController::setTabModel(TabModel* model) {
    if (m_tabModel == model) return;
    m_tabModel = model;
    if (model) {
        connect(model, &TabModel::organisationsReloadRequested, this,
                [] { CompanySelectModel::instance().loadData(); });
        // The watermark covers the window only while the case tab is shown.
        connect(model, &TabModel::pageChanged, this, [](int index) {
            if (index == TabModel::kCaseTab)
                WatermarkUtil::addWatermark();
            else
                WatermarkUtil::removeWatermark();
        });
    }
    emit tabModelChanged();
}

void SessionController::start(bool connectSocket) {
    m_alertShowing = false;
    Session::instance().setRefusalHandler(
        this, [this](const std::optional<QString>& text) { onLogoutEvent(text); });
    JPushModel::instance().initJPush();
    if (connectSocket) {
        m_socketStarted = true;
        // Connected before init(), so no early command is missed. UniqueConnection keeps a
        // repeated start() from handling each command twice; it needs a member function here, as
        // Qt cannot compare lambdas.
        connect(&KSocket::instance(), &KSocket::commandReceived, this,
                &SessionController::onCommand, Qt::UniqueConnection);
        KSocket::instance().init();
    }
}

void SessionController::onLogoutEvent(const std::optional<QString>& text) {
    if (text)
        showTokenFailAlert(*text);
    else
        logout();
}

// joinOrgan reloads the companies and still counts as a notice; offline returns before that.
void SessionController::onCommand(SocketCmd command) {
    if (command == SocketCmd::joinOrgan) CompanySelectModel::instance().loadData();
    if (command == SocketCmd::offline) {
        showTokenFailAlert(kOfflineText);
        return;
    }
    JPushModel::instance().noticeReceived();
}

void SessionController::showTokenFailAlert(const QString& text) {
    if (m_alertShowing) return;
    m_alertShowing = true;
    emit alertShowingChanged();
    emit tokenFailAlertRequested(kAlertTitle, text, kAlertButton);
}

void SessionController::alertClosed() {
    if (!m_alertShowing) return;
    m_alertShowing = false;
    emit alertShowingChanged();
    logout();
}

void SessionController::logout() {
    // The alert signs out when it closes; until then every other reason waits for it.
    if (m_alertShowing || m_signedOut) return;
    // Set before the resets and signals below, so a call that comes back in through them stops at
    // the guard.
    m_signedOut = true;
    qCInfo(lcApp) << "signing out";
    CompanySelectModel::instance().reset();
    JPushModel::instance().clearMsgNum();
    UserModel::instance().clearUser();
    emit signedOut();
    AppRouter::instance().replaceAllOnRoot(AppRouter::kLogin);
}
