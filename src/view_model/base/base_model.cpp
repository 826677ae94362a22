#include "view_model/base/base_model.h"

#include <QTimer>

#include "ui/widgets/my_toast.h"
#include "util/log.h"

BaseModel::BaseModel(QObject* parent) : QObject(parent) {}

BaseModel::~BaseModel() {
    if (!m_disposed) dispose();
}

void BaseModel::setViewState(ViewState state) {
    m_viewStateError.reset();
    m_viewState = state;
    notifyListeners();
}

ViewStateErrorType BaseModel::errorType() const {
    return m_viewStateError ? m_viewStateError->errorType : ViewStateErrorType::defaultError;
}

QString BaseModel::errorText() const {
    return m_viewStateError ? m_viewStateError->message : QString();
}

QString BaseModel::viewStateName() const { return viewStateText(m_viewState).section(u'.', 1); }

QString BaseModel::errorTypeName() const {
    return m_viewStateError ? viewStateErrorTypeText(m_viewStateError->errorType).section(u'.', 1)
                            : QString();
}

void BaseModel::setError(const AppError& error) {
    const ViewStateError stateError = ViewStateError::fromError(error);
    m_viewState = ViewState::error;
    m_viewStateError = stateError;
    qCDebug(lcModel).noquote() << "<-----↓↓↓↓↓↓↓↓↓↓-----error-----↓↓↓↓↓↓↓↓↓↓----->";
    qCDebug(lcModel).noquote() << error.toString();
    qCDebug(lcModel).noquote() << "<-----↑↑↑↑↑↑↑↑↑↑-----error-----↑↑↑↑↑↑↑↑↑↑----->";
    notifyListeners();
}

void BaseModel::showErrorMessage() {
    if (!m_viewStateError) return;
    const QString text = m_viewStateError->toastText();
    QTimer::singleShot(0, this, [text] { MyToast::instance().show(text); });
}

void BaseModel::showErrorToast(const AppError* error, const QString& errorMessage) {
    MyToast::instance().showErrorToast(error, errorMessage);
}

void BaseModel::notifyListeners() {
    if (!m_disposed) emit changed();
}

void BaseModel::dispose() {
    m_disposed = true;
    qCDebug(lcModel).noquote() << "view_state_model dispose -->" << metaObject()->className();
}

QString BaseModel::toString() const {
    return QStringLiteral("BaseModel{_viewState: %1, _viewStateError: %2}")
        .arg(viewStateText(m_viewState),
             m_viewStateError ? m_viewStateError->toString() : QStringLiteral("null"));
}
