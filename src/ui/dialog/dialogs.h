#pragma once

#include <QDate>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "net/api/async.h"
#include "ui/widgets/my_toast.h"

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// Opens the shared dialogs on the window's overlay and hands their result to a callback.
// Options are plain JS objects; "context" (any item) picks the window, otherwise the active
// one. A dialog closed without a choice (Escape, a tap outside) calls back with undefined.
class Dialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Dialogs* create(QQmlEngine* engine, QJSEngine*);
    explicit Dialogs(QQmlEngine* engine, QObject* parent = nullptr);

    // {title, content, contentWidget, confirm, cancel, dismissible, confirmCallback,
    //  cancelCallback}; callback(true) after confirm, (false) after cancel.
    Q_INVOKABLE QObject* showCenterAlert(const QJSValue& options, const QJSValue& callback = {});
    // {content: Component, width, height, confirm: function(contentItem, close)}.
    Q_INVOKABLE QObject* showCenterDialog(const QJSValue& options, const QJSValue& callback = {});
    // {title, hint, content, validator}: callback(text) or undefined.
    Q_INVOKABLE QObject* showTextInputDialog(const QJSValue& options, const QJSValue& callback = {});
    // The loading overlay while task() runs (a value or a then-able); callback(result).
    Q_INVOKABLE void showProgressDialog(const QJSValue& task, const QJSValue& callback = {});
    // {yearInterval}: callback(Date) or undefined.
    Q_INVOKABLE QObject* showCupertinoDatePicker(const QJSValue& options = {},
                                                 const QJSValue& callback = {});
    // {items: [texts]}: callback(index) or undefined.
    Q_INVOKABLE QObject* showCupertinoActionSheets(const QJSValue& options,
                                                   const QJSValue& callback = {});
    // {file}: callback(path of the new PNG) or undefined.
    Q_INVOKABLE QObject* showIDPhotoEdit(const QJSValue& options, const QJSValue& callback = {});

    // From C++ models.
    QObject* showCenterAlert(const QVariantMap& options, std::function<void(bool)> onClosed);

    // Opens a dialog file of this folder; onResult gets its result (invalid when none).
    QObject* open(const QString& file, const QVariantMap& properties, QQuickItem* context,
                  std::function<void(const QVariant&)> onResult);

private:
    QVariantMap plainProperties(const QJSValue& options) const;
    QQuickItem* contextOf(const QJSValue& options) const;
    void call(const QJSValue& callback, const QVariant& result);

    QPointer<QQmlEngine> m_engine;
};

// The C++ form of showProgressDialog: the overlay until the future settles.
template <typename T>
Future<T> showProgressDialog(Future<T> task) {
    MyToast& toast = MyToast::instance();
    toast.showProgress();
    task.then(
        &toast, [&toast](const T&) { toast.dismiss(); }, [&toast](const AppError&) { toast.dismiss(); });
    return task;
}
