#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <optional>

#include "net/socket/socket_cmd.h"

#include "ui/pages/root/tab_model.h"

// The root frame's hold on the session: it listens for "Logout", fetches the unread flag,
// keeps the socket connected, shows the account-security alert, and signs out exactly once
// however many reasons arrive together.
class SessionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TabModel* tabModel READ tabModel WRITE setTabModel NOTIFY tabModelChanged)
    Q_PROPERTY(bool alertShowing READ alertShowing NOTIFY alertShowingChanged)
    Q_PROPERTY(bool socketConnected READ socketConnected NOTIFY socketConnectedChanged)
public:
    static inline const QString kAlertTitle = QStringLiteral("账户安全提示");
    static inline const QString kAlertButton = QStringLiteral("知道了");
    static inline const QString kOfflineText =
        QStringLiteral("该账号已在其他设备上登录，请重新登录！");

    explicit SessionController(QObject* parent = nullptr);
    ~SessionController() override;

    TabModel* tabModel() const { return m_tabModel; }
    void setTabModel(TabModel* model);
    bool alertShowing() const { return m_alertShowing; }
    bool socketConnected() const;

    // When the frame starts. connectSocket is off in tests that bring their own socket.
    Q_INVOKABLE void start(bool connectSocket = true);
    // The alert's button was pressed.
    Q_INVOKABLE void alertClosed();

    void onLogoutEvent(const std::optional<QString>& text);
    void onCommand(SocketCmd command);
    void showTokenFailAlert(const QString& text);
    void logout();

signals:
    void tabModelChanged();
    void alertShowingChanged();
    void socketConnectedChanged();
    // The page shows the centred alert, not dismissible, with the single button.
    void tokenFailAlertRequested(const QString& title, const QString& text, const QString& button);
    void signedOut();

private:
    QPointer<TabModel> m_tabModel;
    bool m_alertShowing = false;
    bool m_socketStarted = false;
    bool m_signedOut = false;
};
