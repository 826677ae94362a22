#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "net/api/async.h"
#include "util/my_toast.h"

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// One open dialog. It reports its result once through done(result); a dialog closed
// without a choice (Escape, a tap outside) reports an invalid result. It lives as long as
// the dialog, so whoever connects to it holds nothing after the dialog is gone.
class DialogSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("returned by Dialogs")
    Q_PROPERTY(QObject* popup READ popup CONSTANT)
public:
    DialogSession(QObject* popup, std::function<void(const QVariant&)> onResult = {});
    QObject* popup() const { return m_popup; }

signals:
    void done(const QVariant& result);

public slots:
    void onFinished(const QVariant& result);
    void onClosed();
    // The session ended under it: the dialog goes and reports nothing.
    void abandon();

private:
    void deliver(const QVariant& result);
    QObject* m_popup;
    std::function<void(const QVariant&)> m_onResult;
    bool m_done = false;
};

// Opens the shared dialogs on the window's overlay. Options are plain JS objects; "context"
// (any item) picks the window, otherwise the active one. Each call returns the dialog's
// session, whose done(result) signal the page connects to.
class Dialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Dialogs* create(QQmlEngine* engine, QJSEngine*);
    explicit Dialogs(QQmlEngine* engine, QObject* parent = nullptr);

    // {title, content, contentWidget, confirm, cancel, dismissible}: done(true) after
    // confirm, done(false) after cancel.
    Q_INVOKABLE DialogSession* showCenterAlert(const QVariantMap& options);
    // {content: Component, width, height}: done(the content's result).
    Q_INVOKABLE DialogSession* showCenterDialog(const QVariantMap& options);
    // {title, hint, content, validator}: done(text).
    Q_INVOKABLE DialogSession* showTextInputDialog(const QVariantMap& options);
    // {yearInterval}: done(Date).
    Q_INVOKABLE DialogSession* showCupertinoDatePicker(const QVariantMap& options = {});
    // {items: [texts]}: done(index).
    Q_INVOKABLE DialogSession* showCupertinoActionSheets(const QVariantMap& options);
    // {file}: done(path of the new PNG).
    Q_INVOKABLE DialogSession* showIDPhotoEdit(const QVariantMap& options);

    // From C++.
    DialogSession* showCenterAlert(const QVariantMap& options, std::function<void(bool)> onClosed);

    // Opens a dialog file of this folder; onResult gets its result (invalid when none).
    DialogSession* open(const QString& file, QVariantMap properties,
                        std::function<void(const QVariant&)> onResult = {});
    static DialogSession* open(QQmlEngine* engine, const QString& file, QVariantMap properties,
                               std::function<void(const QVariant&)> onResult = {});

private:
    QPointer<QQmlEngine> m_engine;
};

// The overlay while a task runs: it cannot be dismissed until the future settles. It only
// watches the task, so the task still stops when the page that waits for it goes (the
// overlay then hears the cancellation and goes too).
template <typename T>
Future<T> showProgressDialog(Future<T> task) {
    MyToast& toast = MyToast::instance();
    toast.showProgress();
    task.observe(
        &toast, [&toast](const T&) { toast.dismiss(); },
        [&toast](const AppError&) { toast.dismiss(); });
    return task;
}
