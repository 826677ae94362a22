#pragma once

#include <QList>
#include <optional>

#include "model/entity/case_records.h"
#include "model/entity/company.h"
#include "model/entity/mediation_performance_info.h"
#include "net/api/async.h"

class BaseHttp;

// The repayment plans of the organisation's cases, and the home tab's figures.
class CaseService {
public:
    static constexpr int kPageSize = 20;

    static CaseService& instance();
    explicit CaseService(BaseHttp* client = nullptr);

    // process: a repayment status code, none for all.
    Future<QList<RepaymentInfo>> getMediationRepaymentList(int pageNumber,
                                                           const std::optional<QString>& process,
                                                           const Company& company,
                                                           const QString& likeStr);
    // Status codes with their counts, in the server's order.
    Future<QList<QPair<QString, qint64>>> getMediationRepaymentSearchCondition(
        const Company& company, const QString& likeStr);
    Future<RepaymentInfo> getMediationRepaymentBill(const QString& caseId);
    // The home tab's figures of one organisation.
    Future<MediationPerformanceInfo> getMediationPerformance(const QString& companyId);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
