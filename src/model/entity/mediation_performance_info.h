#pragma once

#include <QString>

#include "core/json.h"

// The figures of the home tab for one organisation. Every key that is absent reads as 0.
struct MediationPerformanceInfo {
    qint64 mediationCaseNum = 0;  // platform cases accepted
    qint64 totalCaseNum = 0;      // platform cases received in total
    // The two amounts keep the number's text as sent: 1000, 1000.5 and 1000.0 read as written.
    QString mediationAmount = QStringLiteral("0");
    QString repaymentAmount = QStringLiteral("0");
    double allowance = 0;
    double totalAllowance = 0;
    qint64 mediation = 0;
    qint64 complete = 0;
    qint64 recycle = 0;

    static MediationPerformanceInfo fromJson(const Json& json);
    Json toJson() const;

    // repaymentAmount / mediationAmount × 100 when neither is 0, else 0.
    double mediationSuccessRate() const;
    // mediationCaseNum / totalCaseNum × 100 when both are non-zero, else 0.
    double acceptancePercent() const;

    bool operator==(const MediationPerformanceInfo&) const = default;
};
