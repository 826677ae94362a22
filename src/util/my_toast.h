#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "core/app_error.h"

class QQmlEngine;
class QJSEngine;

// Plain toasts and the loading overlay's notes. Models call it; the window's hosts draw.
class MyToast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class OverlayKind { Progress, Success, Error, Info };
    Q_ENUM(OverlayKind)

    static MyToast& instance();
    static MyToast* create(QQmlEngine*, QJSEngine*);

    // The one-off-action wording of failures: the one place that maps a failure to a toast.
    // `error` null means a failure from outside the HTTP client, shown as errorMessage.
    static QString errorText(const AppError* error, const QString& errorMessage);

    Q_INVOKABLE void show(const QString& text);
    void showErrorToast(const AppError* error, const QString& errorMessage = QString());

    // Loading overlay.
    Q_INVOKABLE void showProgress(const QString& status = QString());
    Q_INVOKABLE void showSuccess(const QString& text);
    Q_INVOKABLE void showError(const QString& text);
    Q_INVOKABLE void showInfo(const QString& text);
    Q_INVOKABLE void dismiss();

signals:
    void toastRequested(const QString& text);
    void overlayRequested(MyToast::OverlayKind kind, const QString& text);
    void overlayDismissed();

private:
    MyToast() = default;
};
