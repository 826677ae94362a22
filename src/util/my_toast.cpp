/*
 * Words failures and passes toast and overlay requests on as signals, through one instance shared
 * by C++ and QML. showErrorToast gets its wording from errorText and hands it to showError, so
 * failures go out as overlayRequested, not toastRequested.
 */
#include "util/my_toast.h"

#include <QQmlEngine>

MyToast& MyToast::instance() {
    // Allocated once and never deleted, so no destructor runs at program exit.
    static MyToast* toast = new MyToast;
    return *toast;
}

MyToast* MyToast::create(QQmlEngine*, QJSEngine*) {
    // Without CppOwnership the QML engine would own the singleton and delete it on teardown, while
    // instance() still hands it out.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString MyToast::errorText(const AppError* error, const QString& errorMessage) {
    // Null must be tested first, since the switch below dereferences error.
    if (!error || error->kind == AppError::Kind::notHttp) return errorMessage;
    using K = AppError::Kind;
    switch (error->kind) {
        case K::connectTimeout:
        case K::sendTimeout:
        case K::receiveTimeout:
        case K::cancelled:
            return QStringLiteral("网络连接超时");
        case K::badResponse:
            return error->message;
        case K::other:
            switch (error->inner) {
                case AppError::Inner::notSuccess:
                    // A refusal that carries no message gets the fixed text, so the user still
                    // sees something.
                    return error->message.isEmpty() ? AppError::kSilentRefusalText : error->message;
                case AppError::Inner::socket:
                    return QStringLiteral("网络连接超时");
                case AppError::Inner::unreadable:
                    return error->message;
                default:
                    return QStringLiteral("出现未知错误");
            }
        case K::notHttp:
            break;
    }
    return errorMessage;
}

void MyToast::show(const QString& text) {
    // Only a null QString is dropped; an empty but non-null one is still emitted.
    if (text.isNull()) return;
    emit toastRequested(text);
}

void MyToast::showErrorToast(const AppError* error, const QString& errorMessage) {
    const QString text = errorText(error, errorMessage);
    // With the default errorMessage, a null or notHttp error yields empty text, and no overlay
    // appears.
    if (!text.isEmpty()) showError(text);
}

void MyToast::showProgress(const QString& status) {
    emit overlayRequested(OverlayKind::Progress, status);
}
void MyToast::showSuccess(const QString& text) {
    emit overlayRequested(OverlayKind::Success, text);
}
void MyToast::showError(const QString& text) {
    emit overlayRequested(OverlayKind::Error, text);
}
void MyToast::showInfo(const QString& text) {
    emit overlayRequested(OverlayKind::Info, text);
}
void MyToast::dismiss() {
    emit overlayDismissed();
}
