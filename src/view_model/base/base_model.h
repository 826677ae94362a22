#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/app_error.h"
#include "net/api/async.h"
#include "view_model/base/services.h"
#include "view_model/view_state/view_state.h"

class MyToast;
class Session;

// Base of every page model. Two things are kept apart:
//  - the page state (idle, busy, empty, error): what loading the page gave, shown by
//    StateView;
//  - the action state: a one-off action (send, submit, delete) running or failed. An action
//    never changes the page state, so a failed submit shows its toast and the form stays.
// A page model is created inside its page's QML and destroyed with it; replies that arrive
// later are dropped and their transfers cancelled (see Future::then).
class BaseModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ViewStateNs::ViewState viewState READ viewState WRITE setViewState NOTIFY changed)
    Q_PROPERTY(ViewStateNs::ViewStateErrorType errorType READ errorType NOTIFY changed)
    // What the error view says; the one C++ wording of it.
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY changed)
    Q_PROPERTY(bool actionRunning READ actionRunning NOTIFY actionRunningChanged)

public:
    explicit BaseModel(QObject* parent = nullptr);
    ~BaseModel() override;

    ViewState viewState() const { return m_viewState; }
    void setViewState(ViewState state);
    const std::optional<ViewStateError>& viewStateError() const { return m_viewStateError; }
    ViewStateErrorType errorType() const;
    QString errorTitle() const;
    QString errorText() const;

    Q_INVOKABLE void setIdle() { setViewState(ViewState::Idle); }
    Q_INVOKABLE void setBusy() { setViewState(ViewState::Busy); }
    Q_INVOKABLE void setEmpty() { setViewState(ViewState::Empty); }
    void setError(const AppError& error);

    bool isIdle() const { return m_viewState == ViewState::Idle; }
    bool isBusy() const { return m_viewState == ViewState::Busy; }
    bool isEmpty() const { return m_viewState == ViewState::Empty; }
    bool isError() const { return m_viewState == ViewState::Error; }
    bool actionRunning() const { return m_action.running(); }

    Q_INVOKABLE void showErrorMessage();
    static void showErrorToast(const AppError* error, const QString& errorMessage = QString());

    void notifyListeners() { emit changed(); }
    QString toString() const;

    // The application's parts this model uses: the application's own unless provided (tests).
    template <typename S>
    S& service() const {
        return m_services.get<S>();
    }
    template <typename S>
    void provide(S* service) {
        m_services.provide(service);
    }
    Session& session() const;
    MyToast& toast() const;

signals:
    void changed();
    void actionRunningChanged();
    // A one-off action failed; its toast has been shown.
    void actionFailed(const QString& message);

protected:
    // Runs a one-off action, one at a time: while one runs another is refused (false), so a
    // double press cannot submit twice. A failure goes to onError when given, else it shows
    // the one-off wording as a toast; either way actionFailed follows.
    template <typename T>
    bool runAction(const Future<T>& action, std::function<void(const T&)> onValue,
                   std::function<void(const AppError&)> onError = {}) {
        if (m_action.running()) return false;
        m_action.start<T>(
            action,
            [this, onValue = std::move(onValue)](const T& value) {
                emit actionRunningChanged();
                if (onValue) onValue(value);
            },
            [this, onError = std::move(onError)](const AppError& error) {
                emit actionRunningChanged();
                actionFailedWith(error, onError);
            });
        emit actionRunningChanged();
        return true;
    }
    // As runAction, for what the user has sent and must not be lost with the page (a report,
    // a transfer): the action runs to its end even if the page goes first. While the page
    // lives it reports as runAction does; once the page is gone, only a toast tells the
    // outcome (doneText, or the failure's wording) and nothing of the page is called.
    // settle runs on success either way, before onValue: what must follow a sent action even
    // without its page (a draft removed); it must not capture the page.
    template <typename T>
    bool runDetachedAction(const Future<T>& action, const QString& doneText,
                           std::function<void(const T&)> onValue,
                           std::function<void(const AppError&)> onError = {},
                           std::function<void(const T&)> settle = {}) {
        if (m_action.running()) return false;
        QPointer<BaseModel> page(this);
        // Told only within the session that sent it: after a sign-out nothing is shown.
        QObject* scope = sessionScope();
        auto tell = [page, scope, sent = QPointer<QObject>(scope)] {
            return !page && (!scope || sent);
        };
        action.then(
            detachedActions(),
            [tell, doneText, settle = std::move(settle)](const T& value) {
                if (settle) settle(value);
                if (tell() && !doneText.isEmpty()) toastSuccess(doneText);
            },
            [tell](const AppError& error) {
                if (tell() && error.kind != AppError::Kind::cancelled) showErrorToast(&error);
            });
        return runAction(action, std::move(onValue), std::move(onError));
    }
    // Keeps detached actions running to their end, across sign-outs too: what was sent is
    // settled (a draft removed) whoever is signed in by then.
    static QObject* detachedActions();
    static QObject* sessionScope();
    static void toastSuccess(const QString& text);

    // The one-off action's failure: onError (or the standard toast), then actionFailed.
    void actionFailedWith(const AppError& error,
                          const std::function<void(const AppError&)>& onError);

private:
    Services m_services;
    ViewState m_viewState = ViewState::Idle;
    std::optional<ViewStateError> m_viewStateError;
    RequestSlot m_action{this};
};
