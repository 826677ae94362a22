#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "net/api/app_error.h"
#include "view_model/view_state/view_state.h"

// Base of every page model: the page state and the error a page shows. A page model is
// created inside its page's QML and destroyed with it; replies that arrive later are
// dropped because every callback is bound to the model (see Future::then).
class BaseModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ViewStateNs::ViewState viewState READ viewState WRITE setViewState NOTIFY changed)
    Q_PROPERTY(ViewStateNs::ViewStateErrorType errorType READ errorType NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
    // QML cannot reach lower-case enum keys: pages compare these names instead.
    Q_PROPERTY(QString viewStateName READ viewStateName NOTIFY changed)
    Q_PROPERTY(QString errorTypeName READ errorTypeName NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY changed)

public:
    explicit BaseModel(QObject* parent = nullptr);
    ~BaseModel() override;

    ViewState viewState() const { return m_viewState; }
    void setViewState(ViewState state);
    const std::optional<ViewStateError>& viewStateError() const { return m_viewStateError; }
    ViewStateErrorType errorType() const;
    QString errorText() const;
    QString viewStateName() const;
    QString errorTypeName() const;

    Q_INVOKABLE void setIdle() { setViewState(ViewState::idle); }
    Q_INVOKABLE void setBusy() { setViewState(ViewState::busy); }
    Q_INVOKABLE void setEmpty() { setViewState(ViewState::empty); }
    void setError(const AppError& error);

    bool isIdle() const { return m_viewState == ViewState::idle; }
    bool isBusy() const { return m_viewState == ViewState::busy; }
    bool isEmpty() const { return m_viewState == ViewState::empty; }
    bool isError() const { return m_viewState == ViewState::error; }
    bool isDisposed() const { return m_disposed; }

    Q_INVOKABLE void showErrorMessage();
    void showErrorToast(const AppError* error, const QString& errorMessage = QString());

    void notifyListeners();
    virtual void dispose();

    QString toString() const;

signals:
    void changed();

private:
    bool m_disposed = false;
    ViewState m_viewState = ViewState::idle;
    std::optional<ViewStateError> m_viewStateError;
};
