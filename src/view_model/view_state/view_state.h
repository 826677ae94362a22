#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/app_error.h"

// Page states and the error record a page shows. Keys start upper-case so that QML can name
// them (ViewState.Busy); the text forms use the lower-case names ("ViewState.busy").
namespace ViewStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ViewState)
enum class ViewState { Idle, Busy, Empty, Error };
Q_ENUM_NS(ViewState)
enum class ViewStateErrorType { DefaultError, NetworkTimeOutError, UnauthorizedError, EmptyError };
Q_ENUM_NS(ViewStateErrorType)
}  // namespace ViewStateNs

using ViewState = ViewStateNs::ViewState;
using ViewStateErrorType = ViewStateNs::ViewStateErrorType;

QString viewStateText(ViewState state);
QString viewStateErrorTypeText(ViewStateErrorType type);

struct ViewStateError {
    ViewStateErrorType errorType = ViewStateErrorType::DefaultError;
    QString message;
    QString errorMessage;

    // The page-state wording of failures: the one place that maps a failure to what an
    // error page says.
    static ViewStateError fromError(const AppError& error);
    // The toast a page shows for its stored error.
    QString toastText() const;
    // The title of the error view.
    QString title() const;
    QString toString() const;
};
