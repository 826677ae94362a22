#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "net/api/app_error.h"

// Page states and the error record a page shows.
namespace ViewStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ViewState)
enum class ViewState { idle, busy, empty, error };
Q_ENUM_NS(ViewState)
enum class ViewStateErrorType { defaultError, networkTimeOutError, unauthorizedError, emptyError };
Q_ENUM_NS(ViewStateErrorType)
}  // namespace ViewStateNs

using ViewState = ViewStateNs::ViewState;
using ViewStateErrorType = ViewStateNs::ViewStateErrorType;

QString viewStateText(ViewState state);
QString viewStateErrorTypeText(ViewStateErrorType type);

struct ViewStateError {
    ViewStateErrorType errorType = ViewStateErrorType::defaultError;
    QString message;
    QString errorMessage;

    // The page-state wording of failures: the one place that maps a failure to what an
    // error page says.
    static ViewStateError fromError(const AppError& error);
    // The toast a page shows for its stored error.
    QString toastText() const;
    QString toString() const;
};
