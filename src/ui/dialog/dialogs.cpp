/*
 * Creates a QML dialog as a child of its window's content item and pairs it with a DialogSession
 * that turns the dialog's finished and closed signals into one answer. The show functions differ
 * only in the file they name; all of them end in the static open(). The session is a child of the
 * popup, so deleting the popup frees both. Callers must expect nullptr when there is no engine, no
 * window or the QML fails to load.
 */
#include "dialogs.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "manager/session.h"
#include "util/log.h"

namespace {
QQuickItem* activeWindowItem() {
    if (auto* w = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
        return w->contentItem();
    // With no focused Quick window, for instance while the application is in the background, the
    // first visible one serves.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* w = qobject_cast<QQuickWindow*>(window); w && w->isVisible())
            return w->contentItem();
    return nullptr;
}
}  // namespace

DialogSession::DialogSession(QObject* popup, std::function<void(const QVariant&)> onResult)
    : QObject(popup), m_popup(popup), m_onResult(std::move(onResult)) {}

void DialogSession::onFinished(const QVariant& result) {
    deliver(result);
}

void DialogSession::onClosed() {
    // Buttons close first and report after; wait for that report.
    QTimer::singleShot(0, this, [this] {
        // Does nothing if finished arrived in the meantime; otherwise the invalid value says that
        // no choice was made.
        deliver(QVariant());
        m_popup->deleteLater();
    });
}

void DialogSession::abandon() {
    // Set before the deletion, so a report still queued from onClosed() finds the session done.
    m_done = true;
    m_popup->deleteLater();
}

void DialogSession::deliver(const QVariant& result) {
    if (m_done) return;
    // Set before the callback runs, so a callback that makes the dialog report again cannot answer
    // twice.
    m_done = true;
    if (m_onResult) m_onResult(result);
    emit done(result);
}

Dialogs* Dialogs::create(QQmlEngine* engine, QJSEngine*) {
    return new Dialogs(engine);
}

Dialogs::Dialogs(QQmlEngine* engine, QObject* parent) : QObject(parent), m_engine(engine) {}

DialogSession* Dialogs::open(const QString& file, QVariantMap properties,
                             std::function<void(const QVariant&)> onResult) {
    return open(m_engine, file, std::move(properties), std::move(onResult));
}

DialogSession* Dialogs::open(QQmlEngine* engine, const QString& file, QVariantMap properties,
                             std::function<void(const QVariant&)> onResult) {
    // take() also removes "context" from the map, so it is not passed on as an initial property of
    // the dialog.
    QQuickItem* host =
        qobject_cast<QQuickItem*>(properties.take(QStringLiteral("context")).value<QObject*>());
    if (!host) host = activeWindowItem();
    if (!engine || !host) {
        qCWarning(lcUi) << "no window to show" << file << "on";
        return nullptr;
    }
    if (host->window()) host = host->window()->contentItem();
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Kestrelmed/ui/dialog/") + file));
    QObject* popup = component.createWithInitialProperties(properties, qmlContext(host));
    if (!popup) {
        qCWarning(lcUi) << component.errorString();
        return nullptr;
    }
    popup->setParent(host);
    // The QObject parent above governs lifetime; this QML property places the popup visually.
    popup->setProperty("parent", QVariant::fromValue(host));
    auto* session = new DialogSession(popup, std::move(onResult));
    QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
    // finished is looked up by name at run time because the popup is known here only as a QObject.
    connect(popup, SIGNAL(finished(QVariant)), session, SLOT(onFinished(QVariant)));
    connect(popup, SIGNAL(closed()), session, SLOT(onClosed()));
    // A dialog of a session goes with it (whatever it showed of the session goes too).
    if (Session::instance().scope())
        connect(&Session::instance(), &Session::ended, session, &DialogSession::abandon);
    // Opened last, so that nothing the dialog emits while opening is missed.
    QMetaObject::invokeMethod(popup, "open");
    return session;
}

DialogSession* Dialogs::showCenterAlert(const QVariantMap& options) {
    return open(QStringLiteral("CenterAlert.qml"), options);
}

DialogSession* Dialogs::showCenterAlert(const QVariantMap& options,
                                        std::function<void(bool)> onClosed) {
    return open(QStringLiteral("CenterAlert.qml"), options,
                [onClosed = std::move(onClosed)](const QVariant& result) {
                    // An invalid result converts to false, so dismissing the alert counts as
                    // cancelling.
                    if (onClosed) onClosed(result.toBool());
                });
}

DialogSession* Dialogs::showCenterDialog(const QVariantMap& options) {
    return open(QStringLiteral("CenterDialog.qml"), options);
}

DialogSession* Dialogs::showTextInputDialog(const QVariantMap& options) {
    return open(QStringLiteral("TextInputDialog.qml"), options);
}

DialogSession* Dialogs::showCupertinoDatePicker(const QVariantMap& options) {
    return open(QStringLiteral("DatePickerDialog.qml"), options);
}

DialogSession* Dialogs::showCupertinoActionSheets(const QVariantMap& options) {
    return open(QStringLiteral("ActionSheetDialog.qml"), options);
}

DialogSession* Dialogs::showIDPhotoEdit(const QVariantMap& options) {
    return open(QStringLiteral("IDPhotoImageEditPage.qml"), options);
}
