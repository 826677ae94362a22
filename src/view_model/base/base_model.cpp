/*
 * Holds the page state with its error and reports the outcome of one-off actions. setViewState and
 * setError each store state and error together before a single changed signal, so bindings never
 * see a mismatched pair. Action failures pass through actionFailedWith instead, which leaves the
 * page state alone.
 */
#include "view_model/base/base_model.h"

#include <QTimer>

#include "manager/session.h"
#include "util/log.h"
#include "util/my_toast.h"

BaseModel::BaseModel(QObject* parent) : QObject(parent) {}

BaseModel::~BaseModel() = default;

Session& BaseModel::session() const {
    return service<Session>();
}

MyToast& BaseModel::toast() const {
    return service<MyToast>();
}

void BaseModel::setViewState(ViewState state) {
    // Leaving the error state drops its details, so errorText is empty again and errorType falls
    // back to the default.
    m_viewStateError.reset();
    m_viewState = state;
    notifyListeners();
}

ViewStateErrorType BaseModel::errorType() const {
    return m_viewStateError ? m_viewStateError->errorType : ViewStateErrorType::DefaultError;
}

QString BaseModel::errorTitle() const {
    // Without an error the title of a default-built ViewStateError is given, so the property has a
    // value in each state.
    return m_viewStateError ? m_viewStateError->title() : ViewStateError().title();
}

QString BaseModel::errorText() const {
    return m_viewStateError ? m_viewStateError->message : QString();
}

void BaseModel::setError(const AppError& error) {
    const ViewStateError stateError = ViewStateError::fromError(error);
    m_viewState = ViewState::Error;
    m_viewStateError = stateError;
    qCDebug(lcModel).noquote() << "<-----↓↓↓↓↓↓↓↓↓↓-----error-----↓↓↓↓↓↓↓↓↓↓----->";
    qCDebug(lcModel).noquote() << error.toString();
    qCDebug(lcModel).noquote() << "<-----↑↑↑↑↑↑↑↑↑↑-----error-----↑↑↑↑↑↑↑↑↑↑----->";
    notifyListeners();
}

void BaseModel::showErrorMessage() {
    // Does nothing unless the page is in the error state, the only one that stores an error.
    if (!m_viewStateError) return;
    const QString text = m_viewStateError->toastText();
    // The toast waits for the next turn of the event loop. The text is captured by value, so a
    // later state change cannot alter it, and using this as context drops the toast if the model
    // is destroyed first.
    QTimer::singleShot(0, this, [text] { MyToast::instance().show(text); });
}

void BaseModel::showErrorToast(const AppError* error, const QString& errorMessage) {
    MyToast::instance().showErrorToast(error, errorMessage);
}

QObject* BaseModel::detachedActions() {
    // Created on first use and never deleted or parented, so no page's end can cancel an action
    // bound to it.
    static QObject* keeper = new QObject;
    return keeper;
}

QObject* BaseModel::sessionScope() {
    return Session::instance().scope();
}

void BaseModel::toastSuccess(const QString& text) {
    MyToast::instance().showSuccess(text);
}

void BaseModel::actionFailedWith(const AppError& error,
                                 const std::function<void(const AppError&)>& onError) {
    qCDebug(lcModel).noquote() << metaObject()->className() << "action failed:" << error.toString();
    if (onError)
        onError(error);
    else
        showErrorToast(&error);
    // Emitted after the handler or toast, and with the standard wording even when onError dealt
    // with the failure itself.
    emit actionFailed(MyToast::errorText(&error, QString()));
}

QString BaseModel::toString() const {
    return QStringLiteral("BaseModel{_viewState: %1, _viewStateError: %2}")
        .arg(viewStateText(m_viewState),
             m_viewStateError ? m_viewStateError->toString() : QStringLiteral("null"));
}
