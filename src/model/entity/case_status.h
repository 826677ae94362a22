#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

// The four lists of the case tab, in tab order. QML names the values upper-case
// (CaseStatus.Doing); their text forms are the lower-case names ("doing").
namespace CaseStatusNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CaseStatus)
enum class CaseStatus { Pending, Doing, Completed, Reclaimed };
Q_ENUM_NS(CaseStatus)

// How the case tab is titled: mediation, or the repayments.
enum class CaseHandleType { ExternalMediate, Repayment };
Q_ENUM_NS(CaseHandleType)
}  // namespace CaseStatusNs

using CaseStatus = CaseStatusNs::CaseStatus;
using CaseHandleType = CaseStatusNs::CaseHandleType;

namespace CaseStatusText {
// "待接单", "调解中", "已完成", "已回收".
QString label(CaseStatus status);
// "pending", "doing", "completed", "reclaimed": the jump from the home page names these.
QString name(CaseStatus status);
std::optional<CaseStatus> fromName(const QString& name);
// The list code the case list is asked with: "0", "1", "2"; none for reclaimed.
std::optional<QString> listCode(CaseStatus status);
int tabIndex(CaseStatus status);
QString handleTitle(CaseHandleType type);
}  // namespace CaseStatusText
