#pragma once

#include <QString>

#include "model/entity/bank_card_info.h"
#include "net/api/async.h"

class BaseHttp;

// What the add form sends; the number without spaces.
struct BankCardForm {
    QString bankAccountName, bankId, bankName, openBank, bankCardNo;
    QString province, provinceId, city, cityId;
    Json toJson() const;
};

// The signed-in user's bank cards and the bank directory.
class BankCardService {
public:
    static BankCardService& instance();
    explicit BankCardService(BaseHttp* client = nullptr);

    // Every card of the user, organisation cards included.
    Future<QList<BankCardInfo>> bankCardList();
    Future<Done> addBankCard(const BankCardForm& form);
    Future<Done> deleteBank(const QString& id);
    Future<QList<BankOrgan>> bankOrganList();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
