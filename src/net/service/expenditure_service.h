#pragma once

#include "model/entity/earnings_records.h"
#include "net/api/async.h"

class BaseHttp;

// The signed-in user's earnings: figures and the bills they come from.
class ExpenditureService {
public:
    static ExpenditureService& instance();
    explicit ExpenditureService(BaseHttp* client = nullptr);

    Future<CashStat> getCountPWithdrawalAmount();
    // The user's cases with withdrawable bills, all at once.
    Future<QList<CashPending>> findPTOdoPeopleLoginBill();
    // The user's cases with money paid out, all at once.
    Future<QList<CashPending>> findPWithdrawaledPeopleLoginBill();
    Future<QList<CashLogDetail>> findPWithdrawaledDetailByCaseNo(const QString& caseNo);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
