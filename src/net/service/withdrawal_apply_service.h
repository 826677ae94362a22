#pragma once

#include <QStringList>
#include <optional>

#include "model/entity/company.h"
#include "model/entity/earnings_records.h"
#include "net/api/async.h"

class BaseHttp;

// Withdrawal applications and the organisations' earnings rankings.
class WithdrawalApplyService {
public:
    static WithdrawalApplyService& instance();
    explicit WithdrawalApplyService(BaseHttp* client = nullptr);

    // One application for the bills, paid to the card; the organisation is the selected one.
    Future<Done> peopleMediateApply(const QString& bankCardId, const QStringList& billIds,
                                    const std::optional<Company>& company);
    static Json applyBody(const QString& bankCardId, const QStringList& billIds,
                          const std::optional<Company>& company);
    // The user's applications under review, 20 to a page.
    Future<QList<WithdrawalBillInfo>> getLawyerFindPage(const QString& applierId, int pageNum);
    Future<Done> cancelCashOut(const QString& id);
    Future<QList<OrganBillRankInfo>> getOrganBillRank();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
