#include "dialogs.h"

#include <QGuiApplication>
#include <QJSValueIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "util/log.h"

namespace {
// Ties one open dialog to its result: the dialog's finished(result) signal, or its closing
// without one.
class DialogSession : public QObject {
    Q_OBJECT
public:
    DialogSession(QObject* popup, std::function<void(const QVariant&)> onResult)
        : QObject(popup), m_popup(popup), m_onResult(std::move(onResult)) {}

public slots:
    void onFinished(const QVariant& result) { deliver(result); }
    void onClosed() {
        // Buttons close first and report after; wait for that report.
        QTimer::singleShot(0, this, [this] {
            deliver(QVariant());
            m_popup->deleteLater();
        });
    }

private:
    void deliver(const QVariant& result) {
        if (m_done) return;
        m_done = true;
        if (m_onResult) m_onResult(result);
    }
    QObject* m_popup;
    std::function<void(const QVariant&)> m_onResult;
    bool m_done = false;
};

QQuickItem* activeWindowItem() {
    if (auto* w = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return w->contentItem();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* w = qobject_cast<QQuickWindow*>(window); w && w->isVisible()) return w->contentItem();
    return nullptr;
}
}  // namespace

Dialogs* Dialogs::create(QQmlEngine* engine, QJSEngine*) { return new Dialogs(engine); }

Dialogs::Dialogs(QQmlEngine* engine, QObject* parent) : QObject(parent), m_engine(engine) {}

QVariantMap Dialogs::plainProperties(const QJSValue& options) const {
    QVariantMap out;
    if (!options.isObject()) return out;
    QJSValueIterator it(options);
    while (it.hasNext()) {
        it.next();
        const QJSValue v = it.value();
        if (v.isCallable() || it.name() == QLatin1String("context")) continue;
        out.insert(it.name(), v.toVariant());
    }
    return out;
}

QQuickItem* Dialogs::contextOf(const QJSValue& options) const {
    if (options.isObject()) {
        if (auto* item = qobject_cast<QQuickItem*>(options.property(QStringLiteral("context")).toQObject()))
            return item;
    }
    return nullptr;
}

void Dialogs::call(const QJSValue& callback, const QVariant& result) {
    if (!callback.isCallable() || !m_engine) return;
    QJSValue fn(callback);
    const QJSValue out = fn.call({result.isValid() ? m_engine->toScriptValue(result) : QJSValue()});
    if (out.isError()) qCWarning(lcUi) << "dialog callback failed:" << out.toString();
}

QObject* Dialogs::open(const QString& file, const QVariantMap& properties, QQuickItem* context,
                       std::function<void(const QVariant&)> onResult) {
    QQuickItem* host = context ? context : activeWindowItem();
    if (!m_engine || !host) {
        qCWarning(lcUi) << "no window to show" << file << "on";
        if (onResult) onResult(QVariant());
        return nullptr;
    }
    if (host->window()) host = host->window()->contentItem();
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Kestrelmed/ui/dialog/") + file));
    QObject* popup = component.createWithInitialProperties(properties, qmlContext(host));
    if (!popup) {
        qCWarning(lcUi) << component.errorString();
        if (onResult) onResult(QVariant());
        return nullptr;
    }
    popup->setParent(host);
    popup->setProperty("parent", QVariant::fromValue(host));
    auto* session = new DialogSession(popup, std::move(onResult));
    connect(popup, SIGNAL(finished(QVariant)), session, SLOT(onFinished(QVariant)));
    connect(popup, SIGNAL(closed()), session, SLOT(onClosed()));
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

QObject* Dialogs::showCenterAlert(const QJSValue& options, const QJSValue& callback) {
    const QJSValue onConfirm = options.property(QStringLiteral("confirmCallback"));
    const QJSValue onCancel = options.property(QStringLiteral("cancelCallback"));
    return open(QStringLiteral("CenterAlert.qml"), plainProperties(options), contextOf(options),
                [this, onConfirm, onCancel, callback](const QVariant& result) {
                    if (result.isValid()) call(result.toBool() ? onConfirm : onCancel, QVariant());
                    call(callback, result);
                });
}

QObject* Dialogs::showCenterAlert(const QVariantMap& options, std::function<void(bool)> onClosed) {
    return open(QStringLiteral("CenterAlert.qml"), options, nullptr,
                [onClosed = std::move(onClosed)](const QVariant& result) {
                    if (onClosed) onClosed(result.toBool());
                });
}

QObject* Dialogs::showCenterDialog(const QJSValue& options, const QJSValue& callback) {
    QVariantMap props = plainProperties(options);
    const QJSValue confirm = options.property(QStringLiteral("confirm"));
    if (confirm.isCallable()) props.insert(QStringLiteral("confirmAction"), QVariant::fromValue(confirm));
    return open(QStringLiteral("CenterDialog.qml"), props, contextOf(options),
                [this, callback](const QVariant& result) { call(callback, result); });
}

QObject* Dialogs::showTextInputDialog(const QJSValue& options, const QJSValue& callback) {
    return open(QStringLiteral("TextInputDialog.qml"), plainProperties(options), contextOf(options),
                [this, callback](const QVariant& result) { call(callback, result); });
}

void Dialogs::showProgressDialog(const QJSValue& task, const QJSValue& callback) {
    if (!m_engine) return;
    static const char* runner = R"((function (task, done, toast) {
        toast.showProgress();
        var finish = function (value) { toast.dismiss(); if (typeof done === "function") done(value); };
        var failed = function (error) { toast.dismiss(); if (typeof done === "function") done(undefined, error); };
        var result;
        try { result = task(); } catch (e) { failed(e); return; }
        if (result && typeof result.then === "function") result.then(finish, failed);
        else finish(result);
    }))";
    QJSEngine::setObjectOwnership(&MyToast::instance(), QJSEngine::CppOwnership);
    QJSValue run = m_engine->evaluate(QString::fromLatin1(runner));
    const QJSValue out = run.call({task, callback, m_engine->newQObject(&MyToast::instance())});
    if (out.isError()) {
        MyToast::instance().dismiss();
        qCWarning(lcUi) << "progress task failed:" << out.toString();
    }
}

QObject* Dialogs::showCupertinoDatePicker(const QJSValue& options, const QJSValue& callback) {
    return open(QStringLiteral("DatePickerDialog.qml"), plainProperties(options), contextOf(options),
                [this, callback](const QVariant& result) { call(callback, result); });
}

QObject* Dialogs::showCupertinoActionSheets(const QJSValue& options, const QJSValue& callback) {
    return open(QStringLiteral("ActionSheetDialog.qml"), plainProperties(options), contextOf(options),
                [this, callback](const QVariant& result) { call(callback, result); });
}

QObject* Dialogs::showIDPhotoEdit(const QJSValue& options, const QJSValue& callback) {
    return open(QStringLiteral("IDPhotoImageEditPage.qml"), plainProperties(options),
                contextOf(options),
                [this, callback](const QVariant& result) { call(callback, result); });
}

#include "dialogs.moc"
