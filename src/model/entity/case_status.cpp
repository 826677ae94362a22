/*
 * Turns a case status into its display text, its name, its list code and its tab position, and
 * reads a status back from its name. The functions hold no state, and fromName compares against
 * what name() returns, so spellings live in one switch.
 */
#include "model/entity/case_status.h"

namespace CaseStatusText {

QString label(CaseStatus status) {
    switch (status) {
        case CaseStatus::Pending:
            return QStringLiteral("待接单");
        case CaseStatus::Doing:
            return QStringLiteral("调解中");
        case CaseStatus::Completed:
            return QStringLiteral("已完成");
        case CaseStatus::Reclaimed:
            return QStringLiteral("已回收");
    }
    return {};
}

QString name(CaseStatus status) {
    switch (status) {
        case CaseStatus::Pending:
            return QStringLiteral("pending");
        case CaseStatus::Doing:
            return QStringLiteral("doing");
        case CaseStatus::Completed:
            return QStringLiteral("completed");
        case CaseStatus::Reclaimed:
            return QStringLiteral("reclaimed");
    }
    return {};
}

std::optional<CaseStatus> fromName(const QString& text) {
    // A new enumerator must join this list too, or its name is not found. The match is exact:
    // "doing" gives Doing, "Doing" gives none.
    for (CaseStatus s :
         {CaseStatus::Pending, CaseStatus::Doing, CaseStatus::Completed, CaseStatus::Reclaimed})
        if (name(s) == text) return s;
    return std::nullopt;
}

std::optional<QString> listCode(CaseStatus status) {
    switch (status) {
        case CaseStatus::Pending:
            return QStringLiteral("0");
        case CaseStatus::Doing:
            return QStringLiteral("1");
        case CaseStatus::Completed:
            return QStringLiteral("2");
        case CaseStatus::Reclaimed:
            break;
    }
    return std::nullopt;
}

int tabIndex(CaseStatus status) {
    // Relies on the declaration order of the enum: Pending is 0 and Reclaimed is 3.
    return int(status);
}

QString handleTitle(CaseHandleType type) {
    return type == CaseHandleType::Repayment ? QStringLiteral("还款") : QStringLiteral("调解");
}

}  // namespace CaseStatusText
